/*
 * Checks the plain text files that hold reminders and outgoing posts. Schedule text is parsed into
 * reminders plus the lines that could not be read, and the notifier tests follow a reminder from
 * scheduling through the file to notify-send or the in-app overlay and out of the file again. The
 * outbox tests do the same for appended post lines. Time comes from a fixed clock, launched
 * programs are only recorded until a test ends them, and a faulty file system makes reads or
 * renames fail on request.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/fake_measure.h"
#include "desktop/recording_launcher.h"
#include "desktop/outbox.h"
#include "desktop/reminder_notifier.h"
#include "desktop/schedule.h"
#include "platform/date_time.h"
#include "storage/posix_file_system.h"
#include "support/temp_dir.h"

namespace korvana::desktop {
namespace {

using testing::read_all;
using testing::TempDir;
using testing::write_all;

// The result is dereferenced unchecked, so the literal has to be a valid ISO date and time.
platform::DateTime at(const char* iso) { return *platform::parse_iso_local(iso); }

class FixedClock final : public platform::Clock {
 public:
  platform::DateTime now() const override { return t; }
  // Public, so that a test moves time on by assigning to it.
  platform::DateTime t = at("2025-02-01T10:00:00");
};

using testing::RecordingLauncher;

// Goes through parse_schedule, so lines that are no reminders are left out and the titles come in
// file order.
std::vector<std::string> titles_in(const std::string& path) {
  std::vector<std::string> out;
  for (const Reminder& r : parse_schedule(read_all(path)).reminders) out.push_back(r.title);
  return out;
}

// The real file system, with reads or renames failing on request.
class FaultyFileSystem final : public platform::FileSystemWrapper {
 public:
  FaultyFileSystem() : FileSystemWrapper(storage::posix_file_system()) {}
  platform::Status read_file(const std::string& p, std::string& c) override {
    // Returns before the real read, so the caller's buffer stays as it was.
    if (fail_reads) return {platform::Status::Code::IoError, "read " + p};
    return FileSystemWrapper::read_file(p, c);
  }
  platform::Status rename_file(const std::string& f, const std::string& t) override {
    // The rename does not happen: the target keeps its old content and the source file is left for
    // the caller to deal with.
    if (fail_renames) return {platform::Status::Code::NoSpace, "rename " + f};
    return FileSystemWrapper::rename_file(f, t);
  }
  bool fail_reads = false;
  bool fail_renames = false;
};

TEST(Schedule, RoundTripsTextsAndKeepsLinesItCannotRead) {
  Schedule s;
  // The tab and the newline are the format's own separators and the backslash its escape sign, so
  // this message survives only if all three are escaped.
  s.reminders.push_back({at("2025-02-03T10:00:00"), "Time to Workout!", "tab\there\nnew \\ line", "daily_reward"});
  // The second line has four fields but month 13, so it has to be kept as an unread line and not
  // become a reminder.
  s.other_lines = {"garbage line", "2025-13-01T00:00:00\ta\tb\tc"};
  const std::string text = format_schedule(s);
  Schedule back = parse_schedule(text);
  EXPECT_EQ(back.reminders, s.reminders);
  EXPECT_EQ(back.other_lines, s.other_lines);
  // Writing what was read gives the same text, so loading and saving again does not alter the
  // file.
  EXPECT_EQ(format_schedule(back), text);
  // Two fields where four are needed, an escape with nothing after it, and bytes that form no
  // fields: each is kept as one unread line.
  for (const char* broken : {"2025-02-03T10:00:00\tonly two", "2025-02-03T10:00:00\ta\tb\tc\\", "\x01\x02\xff"}) {
    Schedule b = parse_schedule(broken);
    EXPECT_TRUE(b.reminders.empty()) << broken;
    EXPECT_EQ(b.other_lines.size(), 1u) << broken;
  }
}

TEST(Schedule, TakesTheDueRemindersOutAndGivesTheLatestOfThem) {
  Schedule s = parse_schedule(
      "2025-02-03T10:00:00\tdue\tm\td\n2025-02-05T10:00:00\tlater\tm\td\n2025-02-01T09:00:00\tpast\tm\td\n");
  // The limit is inclusive: at 10:00 on the 3rd both "due" and "past" are taken out, and "due" is
  // returned because its time is the later one, not because it stands first.
  auto due = take_due(s, at("2025-02-03T10:00:00"));
  ASSERT_TRUE(due);
  EXPECT_EQ(due->title, "due");
  ASSERT_EQ(s.reminders.size(), 1u);
  EXPECT_EQ(s.reminders[0].title, "later");
  EXPECT_FALSE(take_due(s, at("2025-02-04T10:00:00")));
}

TEST(ReminderNotifier, KeepsRemindersInTheFileAndShowsThemWhenDue) {
  TempDir dir;
  FixedClock clock;
  RecordingLauncher launcher;
  const std::string path = dir.file("data/reminders.txt");
  {
    // This notifier is gone before the next one is built, so the second can know the reminder only
    // from the file.
    ReminderNotifier notifier(storage::posix_file_system(), path, launcher, clock);
    // The message begins with a dash, which is why the command expected below has "--" before the
    // texts.
    notifier.schedule(at("2025-02-03T10:00:00"), "Time to Workout!", "-Go", "daily_reward");
    notifier.schedule(std::nan(""), "never", "m", "d");  // no date: not kept
    notifier.deliver_due();
    EXPECT_TRUE(launcher.launched.empty());
  }
  EXPECT_NE(read_all(path).find("Time to Workout!\t-Go\tdaily_reward"), std::string::npos);
  // Two days later, while the app runs: notify-send shows it, and then it leaves the file.
  clock.t = at("2025-02-03T10:00:01");
  ReminderNotifier later(storage::posix_file_system(), path, launcher, clock);
  later.deliver_due();
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"notify-send", "--app-name=Korvana", "--",
                                                             "Time to Workout!", "-Go"}));
  EXPECT_EQ(titles_in(path), std::vector<std::string>{"Time to Workout!"});  // until it ends well
  later.deliver_due();
  EXPECT_EQ(launcher.launched.size(), 1u);  // tried once
  // Only a successful end of the first launched program takes the reminder out of the file.
  launcher.end(0, true);
  EXPECT_TRUE(titles_in(path).empty());
}

// One that notify-send could not show (a failing one, or none installed) stays in the file and
// is shown in the app at the next start, until the user closes it there.
TEST(ReminderNotifier, AReminderNotShownWaitsForTheNextStart) {
  TempDir dir;
  FixedClock clock;
  RecordingLauncher launcher;
  testing::FakeMeasure measure;
  const std::string path = dir.file("reminders.txt");
  {
    ReminderNotifier notifier(storage::posix_file_system(), path, launcher, clock);
    notifier.schedule(at("2025-02-01T09:00:00"), "failed", "m", "d");
    notifier.deliver_due();
    launcher.end(0, false);
    launcher.installed = false;
    notifier.schedule(at("2025-02-01T09:30:00"), "missing", "m", "d");
    notifier.deliver_due();
    notifier.schedule(at("2025-02-05T09:00:00"), "later", "m", "d");
  }
  // The pending reminder comes first, then the two that were tried without success, although those
  // were scheduled earlier.
  EXPECT_EQ(titles_in(path), (std::vector<std::string>{"later", "failed", "missing"}));
  overlay::OverlayStack overlays;
  ReminderNotifier next(storage::posix_file_system(), path, launcher, clock);
  next.show_due(overlays, measure);
  next.deliver_due();
  EXPECT_EQ(launcher.launched.size(), 2u);  // nothing more for notify-send
  // Of the two now due only the latest is shown; the older one is past its point.
  ASSERT_FALSE(overlays.empty());
  // "missing" (09:30) is later than "failed" (09:00), so it is the one on screen. Closing it
  // clears both from the file.
  EXPECT_TRUE(overlays.key({overlay::KeyPress::Kind::Enter}));  // OK on "missing"
  EXPECT_TRUE(overlays.empty());
  EXPECT_EQ(titles_in(path), std::vector<std::string>{"later"});
}

TEST(ReminderNotifier, CancellingRemovesEveryReminderAndKeepsOtherLines) {
  TempDir dir;
  FixedClock clock;
  RecordingLauncher launcher;
  const std::string path = dir.file("reminders.txt");
  write_all(path, "a hand-written note\n2025-02-05T10:00:00\tlater\tm\td\n");
  ReminderNotifier notifier(storage::posix_file_system(), path, launcher, clock);
  notifier.schedule(at("2025-02-01T09:00:00"), "due", "m", "d");
  notifier.deliver_due();
  // The reminder's notify-send is still running here, so cancelling has to drop reminders in
  // delivery as well as waiting ones.
  notifier.cancel_all();
  EXPECT_TRUE(titles_in(path).empty());
  EXPECT_NE(read_all(path).find("a hand-written note"), std::string::npos);
  launcher.end(0, true);  // notify-send ending after the reset changes nothing
  EXPECT_TRUE(titles_in(path).empty());
}

TEST(ReminderNotifier, AnUnreadableScheduleIsNeverOverwritten) {
  TempDir dir;
  FixedClock clock;
  RecordingLauncher launcher;
  FaultyFileSystem fs;
  const std::string path = dir.file("reminders.txt");
  write_all(path, "precious\n");
  fs.fail_reads = true;
  // Reads fail only while the notifier is built. Later writes could succeed, so the file stays
  // intact only because the notifier remembers that it never read it.
  ReminderNotifier notifier(fs, path, launcher, clock);
  fs.fail_reads = false;
  notifier.schedule(at("2025-02-01T09:00:00"), "t", "m", "d");
  notifier.deliver_due();
  EXPECT_EQ(launcher.launched.size(), 1u);  // still shown, from memory
  EXPECT_EQ(read_all(path), "precious\n");
}

TEST(ReminderNotifier, AFailedWriteLeavesTheOldSchedule) {
  TempDir dir;
  FixedClock clock;
  RecordingLauncher launcher;
  FaultyFileSystem fs;
  const std::string path = dir.file("reminders.txt");
  const std::string old = "keep me\n2025-03-01T10:00:00\tt\tm\td\n";
  write_all(path, old);
  ReminderNotifier notifier(fs, path, launcher, clock);
  // The old file is read normally and only the final rename fails, so the new text must neither
  // reach the old file nor stay behind as a .tmp file.
  fs.fail_renames = true;
  notifier.schedule(at("2025-03-02T10:00:00"), "t2", "m", "d");
  EXPECT_EQ(read_all(path), old);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Outbox, AppendsOneLinePerPostAndLeavesAnUnusableOutboxAlone) {
  TempDir dir;
  FixedClock clock;
  FaultyFileSystem fs;
  const std::string path = dir.file("data/outbox.txt");
  Outbox outbox(fs, path, clock);
  outbox.post("me/feed", "POST", {{"message", "I have \"done\" it"}, {"name", "Korvana"}});
  EXPECT_EQ(read_all(path),
            "2025-02-01T10:00:00 me/feed POST message=\"I have \\\"done\\\" it\" name=\"Korvana\"\n");
  // With no newline at the end, the next post has to add one first, or both entries would share a
  // line.
  write_all(path, "old line without end");
  outbox.post("me/feed", "POST", {});
  EXPECT_EQ(read_all(path), "old line without end\n2025-02-01T10:00:00 me/feed POST\n");
  // What is already in the outbox cannot be read now, so the post is dropped and the file is left
  // as it is.
  fs.fail_reads = true;
  outbox.post("me/feed", "POST", {});
  EXPECT_EQ(read_all(path), "old line without end\n2025-02-01T10:00:00 me/feed POST\n");
}

TEST(Outbox, AnUnwritableFolderLosesThePostQuietly) {
  FixedClock clock;
  // No folder can be created under /proc, so the write fails whatever rights the test runs with.
  Outbox outbox(storage::posix_file_system(), "/proc/korvana-no-such/outbox.txt", clock);
  outbox.post("me/feed", "POST", {});
  EXPECT_FALSE(std::filesystem::exists("/proc/korvana-no-such/outbox.txt"));
}

}  // namespace
}  // namespace korvana::desktop
