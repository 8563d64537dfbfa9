// The `korvana` program's answers to a missing display, missing art and bad script lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/date_time.h"

#include "desktop/run_program.h"
#include "support/temp_dir.h"

namespace korvana::desktop {
namespace {

using testing::read_all;
using testing::run_program;
using testing::TempDir;

TEST(Program, WithoutADisplaySaysHowToRunHeadlessAndWritesNothing) {
  TempDir dir;
  std::vector<std::string> env_text;
  // `environ` ends with a null pointer. The copy leaves out the two display variables and also
  // SDL_VIDEODRIVER, which could pick a driver that needs no display. The "=" in each prefix keeps
  // longer names that merely begin alike.
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") &&
        !v.starts_with("SDL_VIDEODRIVER=")) {
      env_text.push_back(v);
    }
  }
  std::vector<char*> env;
  // The pointers are taken only once `env_text` is complete, since a growing vector moves its
  // strings. The list needs a closing null, as `environ` has.
  for (auto& v : env_text) env.push_back(v.data());
  env.push_back(nullptr);
  EXPECT_EQ(run_program({KORVANA_BINARY, "--data-dir", dir.file("data")}, dir.file("out"),
                        dir.file("err"), env.data()),
            1);
  const std::string err = read_all(dir.file("err"));
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("korvana --headless"), std::string::npos) << err;
  // The program must give up before it creates its data folder.
  EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

TEST(Program, MissingArtIsNamedAndStopsTheRun) {
  TempDir dir;
  // The script itself is valid, so the art folder, which is never created, is the only thing that
  // can stop the run.
  testing::write_all(dir.file("script"), "frames 1\n");
  EXPECT_EQ(run_program({KORVANA_BINARY, "--script", dir.file("script"), "--assets", dir.file("art"),
                         "--data-dir", dir.file("data")},
                        dir.file("out"), dir.file("err")),
            1);
  EXPECT_NE(read_all(dir.file("err")).find("missing art file " + dir.file("art/sprites.ini")),
            std::string::npos)
      << read_all(dir.file("err"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

// Script lines are counted from 1, and the message names the one that failed. Earlier lines may be
// fine, as "frames 1" is here. Status 2 sets these errors apart from the 1 given for missing art
// or a missing display.
TEST(Program, ScriptLinesThatCannotRunStopWithStatusTwo) {
  TempDir dir;
  struct Case {
    const char* script;
    bool screenshots;
    const char* message;
  } cases[] = {
      {"frames 1\nshot ../escape\n", true, "script line 2: shot takes a name"},
      {"shot main\n", false, "script line 1: shot needs --screenshots DIR"},
      {"frames 1\nwiggle\n", true, "script line 2: unknown command"},
  };
  for (const Case& c : cases) {
    testing::write_all(dir.file("script"), c.script);
    std::vector<std::string> argv{KORVANA_BINARY, "--script", dir.file("script"), "--data-dir",
                                  dir.file("data")};
    // Only some cases name a screenshot folder, because the second one tests `shot` without it.
    if (c.screenshots) argv.insert(argv.end(), {"--screenshots", dir.file("shots")});
    EXPECT_EQ(run_program(argv, dir.file("out"), dir.file("err")), 2) << c.script;
    EXPECT_NE(read_all(dir.file("err")).find(c.message), std::string::npos) << read_all(dir.file("err"));
  }
  // Seen from the "shots" folder, "../escape" would land here, one level up.
  EXPECT_FALSE(std::filesystem::exists(dir.file("escape.png")));
}

TEST(Program, HelpAndVersion) {
  TempDir dir;
  EXPECT_EQ(run_program({KORVANA_BINARY, "--help"}, dir.file("out"), dir.file("err")), 0);
  EXPECT_NE(read_all(dir.file("out")).find("--screenshots DIR"), std::string::npos);
  EXPECT_EQ(run_program({KORVANA_BINARY, "--version"}, dir.file("out"), dir.file("err")), 0);
  // `rfind` with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(read_all(dir.file("out")).rfind("korvana ", 0), 0u);
  // A bad option: the error and where to read more, not the whole help over it.
  EXPECT_EQ(run_program({KORVANA_BINARY, "--frobnicate"}, dir.file("out"), dir.file("err")), 2);
  const std::string err = read_all(dir.file("err"));
  EXPECT_EQ(err.rfind("korvana: ", 0), 0u) << err;
  EXPECT_TRUE(err.ends_with("\nTry 'korvana --help'.\n")) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  // `run_program` empties the output file at each start, so the earlier version text is gone and
  // this run printed nothing there.
  EXPECT_TRUE(read_all(dir.file("out")).empty());
}

// Ends with a newline because `on_record_page` puts its last script line directly behind it.
constexpr const char* kAddToCalendar = "press \"Add to Calendar\"\n";

// The headless app from the main menu to record page 1, shown by `screen`, and `then` there; its
// transcript.
std::string on_record_page(const TempDir& dir, const std::string& data, const std::string& then) {
  // `then` must be empty or whole lines, each with its newline.
  testing::write_all(dir.file("script"),
                     "frames 15\npress Record\nframes 15\nscreen\n" + then + "frames 1\n");
  // The shell is there for `<`, which feeds the script to standard input. The fixed clock makes
  // the day 5 February 2025, one day before the training day the calendar test saves.
  run_program({"/bin/sh", "-c",
               std::string(KORVANA_BINARY) + " --headless --clock 2025-02-05T10:00:00 --data-dir " +
                   data + " < " + dir.file("script")},
              dir.file("out"), dir.file("err"));
  // The next run overwrites this file, so the transcript is returned as a copy.
  return read_all(dir.file("out"));
}

// Splits at each CR LF and steps over its two bytes. For "a\r\nb\r\n" the start moves 0, 3, 6, and
// 6 is the size, so nothing is left over. A last line without its ending is not returned and fails
// the check below the loop.
std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

TEST(Program, CalendarFileOfTheNextTrainingDayFieldByField) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("data"));
  const auto day = *platform::parse_iso_local("2025-02-06T10:30:00");
  std::ostringstream save;
  // Seventeen significant digits keep a floating-point time exact. The default six would write
  // 1738834200 as 1.73883e+09 and move the training to another hour.
  save.precision(17);
  save << "[save1]\nDay = 1\nNextworkout = " << day << "\n";
  testing::write_all(dir.file("data/savedata.ini"), save.str());

  ASSERT_EQ(run_program({KORVANA_BINARY, "--calendar", dir.file("next.ics"), "--data-dir",
                         dir.file("data")},
                        dir.file("out"), dir.file("err")),
            0)
      << read_all(dir.file("err"));
  const std::string file = read_all(dir.file("next.ics"));
  // This looks at the first line feed only. A bare one further on would stay inside a string from
  // `crlf_lines` and fail the comparison of the lines.
  EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1);  // every line ends in CR LF
  std::vector<std::string> lines = crlf_lines(file);
  // Stops here on a wrong count, since `lines[6]` is used next.
  ASSERT_EQ(lines.size(), 17u) << file;
  // The stamp varies from run to run, so only its form is checked: a UTC time ending in Z. A fixed
  // word then takes its place for the comparison.
  EXPECT_TRUE(std::regex_match(lines[6], std::regex("DTSTAMP:20[0-9]{6}T[0-9]{6}Z"))) << lines[6];
  lines[6] = "DTSTAMP";
  // DTSTART has no Z, so it is local time and matches the 10:30 parsed above in whatever time zone
  // the test runs. The UID is built from the training date.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "BEGIN:VCALENDAR", "VERSION:2.0",
                       "PRODID:-//Korvana//Korvana training reminder//EN", "CALSCALE:GREGORIAN",
                       "BEGIN:VEVENT", "UID:training-20250206@korvana.app", "DTSTAMP",
                       "DTSTART:20250206T103000", "DURATION:PT30M", "SUMMARY:Time to Workout!",
                       "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Time to Workout!",
                       "TRIGGER:PT0S", "END:VALARM", "END:VEVENT", "END:VCALENDAR"}));
  EXPECT_TRUE(read_all(dir.file("err")).empty());

  // Add to Calendar on record page 1 keeps the same file in the data folder and opens it.
  const std::string transcript = on_record_page(dir, dir.file("data"), kAddToCalendar);
  EXPECT_NE(transcript.find("open-file \"" + dir.file("data/next-training.ics") + "\""),
            std::string::npos)
      << transcript;
  std::vector<std::string> opened = crlf_lines(read_all(dir.file("data/next-training.ics")));
  ASSERT_EQ(opened.size(), 17u);
  opened[6] = "DTSTAMP";
  // Both files went through the same replacement of the stamp, so all other lines must agree
  // between the command line and the button.
  EXPECT_EQ(opened, lines);
}

// The two failures have their own statuses: 1 when there is no training day to write, 2 when the
// file cannot be written.
TEST(Program, CalendarWithoutANextTrainingDayOrAPlaceToWriteIt) {
  TempDir dir;
  // A first start: no next training day, so no file, no band, nothing opened.
  EXPECT_EQ(run_program({KORVANA_BINARY, "--calendar", dir.file("next.ics"), "--data-dir",
                         dir.file("fresh")},
                        dir.file("out"), dir.file("err")),
            1);
  EXPECT_NE(read_all(dir.file("err")).find("no next training day"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("next.ics")));
  // With nothing to do on the page, the transcript shows just what it draws and offers.
  std::string transcript = on_record_page(dir, dir.file("fresh"), "");
  EXPECT_EQ(transcript.find("spr_add_to_calendar"), std::string::npos);
  EXPECT_EQ(transcript.find("action \"Add to Calendar\""), std::string::npos);
  EXPECT_EQ(transcript.find("open-file"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("fresh/next-training.ics")));

  // A calendar file that cannot be written: a message, and the save file as it was.
  std::filesystem::create_directories(dir.file("data/next-training.ics"));
  // The folder made above carries the calendar file's own name, so opening that path for writing
  // fails.
  const std::string save = "[save1]\nNextworkout = 1738834200\n";
  testing::write_all(dir.file("data/savedata.ini"), save);
  // A path that leads through a plain file cannot be created. Unlike missing permissions, this
  // also holds when the tests run as root.
  testing::write_all(dir.file("blocker"), "a file, not a folder");
  EXPECT_EQ(run_program({KORVANA_BINARY, "--calendar", dir.file("blocker/next.ics"), "--data-dir",
                         dir.file("data")},
                        dir.file("out"), dir.file("err")),
            2);
  EXPECT_NE(read_all(dir.file("err")).find("cannot write the calendar file " + dir.file("blocker/next.ics")),
            std::string::npos)
      << read_all(dir.file("err"));
  transcript = on_record_page(dir, dir.file("data"), kAddToCalendar);
  EXPECT_EQ(transcript.find("open-file"), std::string::npos);
  EXPECT_NE(transcript.find("message-box \"The calendar file could not be saved: "), std::string::npos)
      << transcript;
  // Compared byte for byte after both failed attempts, the command line's and the app's.
  EXPECT_EQ(read_all(dir.file("data/savedata.ini")), save);
}

}  // namespace
}  // namespace korvana::desktop
