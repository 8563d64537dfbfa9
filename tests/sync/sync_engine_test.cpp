// Whole syncs of devices against the fake WebDAV folder, on each kind of server sync meets.

#include "sync/sync_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "backup/restore.h"
#include "sync/device_file.h"
#include "sync/sync_device.h"

namespace korvana::sync {
namespace {

using testing::DavKind;
using testing::FakeLoop;
using testing::FakeWebDav;
using testing::SyncDevice;

// GoogleTest appends the returned word to each test's name, where letters, digits and underscores
// are accepted, so the kinds are spelled out as plain words. The switch has no default: a value
// outside the three cases falls through to the "?" below.
std::string kind_name(const ::testing::TestParamInfo<DavKind>& info) {
  switch (info.param) {
    case DavKind::Strict: return "Strict";
    case DavKind::IgnoresPreconditions: return "IgnoresPreconditions";
    case DavKind::WeakAfterWrite: return "WeakAfterWrite";
  }
  return "?";
}

// GoogleTest builds a new fixture for each test and each kind of server, so the folder, the
// request log and the time start afresh. The devices are made in the tests on this one server and
// loop. Time is the loop's own number: a test adds to loop.now instead of waiting. The loop is
// declared before the server because members are built in that order and the server takes the loop
// when it is built.
class SyncEngineTest : public ::testing::TestWithParam<DavKind> {
 protected:
  FakeLoop loop;
  FakeWebDav server{GetParam(), loop};

  // The path is put together from the device's id at the moment of the call, so the tests ask for
  // it after a first sync has run.
  std::string own_file(SyncDevice& d) { return "/dav/Korvana/" + d.device_id() + ".json"; }
  // Counts the requests in the log, so a PUT the server refused counts as well as one it took.
  int puts_in_log() const {
    return static_cast<int>(std::count_if(server.log.begin(), server.log.end(),
                                          [](const std::string& e) { return e.starts_with("PUT"); }));
  }
};

INSTANTIATE_TEST_SUITE_P(Servers, SyncEngineTest,
                         ::testing::Values(DavKind::Strict, DavKind::IgnoresPreconditions,
                                           DavKind::WeakAfterWrite),
                         kind_name);

TEST_P(SyncEngineTest, FirstSyncMakesTheFolderAndPublishesThisDevice) {
  SyncDevice a(server, loop);
  a.train("1/2/2025", 10);
  a.train("3/2/2025", 12);
  const auto summary = a.sync();
  ASSERT_TRUE(summary) << summary.message();
  EXPECT_EQ(summary_text(*summary), "Synced with 0 other devices: 2 training days here, 0 received.");
  EXPECT_EQ(summary->sent, 2);
  // The order matters: the folder is looked for first and made after the look, so these two
  // requests open the log of a first sync.
  EXPECT_EQ(server.log[0], "PROPFIND /dav/Korvana/");
  EXPECT_EQ(server.log[1], "MKCOL /dav/Korvana/");
  EXPECT_EQ(a.device_id().size(), 32u);
  const auto published = server.file(own_file(a));
  ASSERT_TRUE(published);
  const auto state = read_device_file(*published);
  ASSERT_TRUE(state) << state.message();
  EXPECT_EQ(state->days.size(), 2u);
  // "If-None-Match: *" asks the server to write where no file has that name yet, so a first
  // publish cannot replace one. Being the last entry, it also shows that no request follows the
  // write.
  EXPECT_EQ(server.log.back(), "PUT " + own_file(a) + " If-None-Match: *");
}

TEST_P(SyncEngineTest, ASyncThatBringsNothingWritesNothingHereOrThere) {
  SyncDevice a(server, loop), b(server, loop);
  a.train("1/2/2025", 10);
  b.train("2/2/2025", 12);
  ASSERT_TRUE(a.sync());
  ASSERT_TRUE(b.sync());
  // Three syncs bring both devices level: a publishes its day, b publishes its own and takes a's,
  // and a takes b's. Without this third one the loop below would find a still one day short.
  ASSERT_TRUE(a.sync());
  for (SyncDevice* d : {&a, &b}) {
    loop.now += 5;  // past the weak ETags of a write
    // The counts and bytes are taken anew for each device, right before its sync, so the
    // comparison covers that one sync and not the ones that set the scene.
    const int puts = server.puts();
    const int writes = d->save_writes();
    const std::string bytes = d->bytes();
    const auto summary = d->sync();
    ASSERT_TRUE(summary) << summary.message();
    EXPECT_EQ(server.puts(), puts);
    EXPECT_EQ(d->save_writes(), writes);
    EXPECT_EQ(d->bytes(), bytes);
    EXPECT_FALSE(summary->wrote_here || summary->wrote_there);
    EXPECT_EQ(summary_text(*summary), "Synced with 1 other device: 2 training days here, 0 received.");
  }
}

TEST_P(SyncEngineTest, TwoDevicesEndWithEveryDayInTheOrderTheyWereDone) {
  SyncDevice a(server, loop), b(server, loop);
  a.train("1/2/2025", 10);
  // Both clocks stand at the same moment, so the 30 minutes given on the next line count from a's
  // clock and the order of the two days of 1/2/2025 is known.
  b.clock.time = a.clock.time;
  b.train("1/2/2025", 20, 30);  // half an hour after a's
  a.train("2/2/2025", 11, 24 * 60);
  ASSERT_TRUE(a.sync());
  const auto got = b.sync();
  ASSERT_TRUE(got) << got.message();
  EXPECT_EQ(got->received, 2);
  ASSERT_TRUE(a.sync());
  for (SyncDevice* d : {&a, &b}) {
    // b held its 20 before a's 10 reached it, yet the 10 stands first on both: the days are
    // ordered by when they were done, not by when they arrived. The total is 10 + 20 + 11 = 41.
    EXPECT_EQ(d->dates(), "1/2/2025:10 1/2/2025:20 2/2/2025:11");
    EXPECT_EQ(d->read(save::keys::kDay), 3);
    EXPECT_EQ(d->read(save::keys::kTotal), 41);
  }
}

TEST_P(SyncEngineTest, TheSameHistoryOnTwoDevicesCountsOnce) {
  // A save file from before sync, copied to a second device (a restored backup): its days
  // have no ids, and "Total" holds 7 repetitions of a day never completed.
  const std::string old_file =
      "[save1]\nProgress=112\nFirsttime=0\nTotal=37\nDay=2\n"
      "[Date]\n0=\"1/2/2025\"\n1=\"1/2/2025\"\n[Dailytotal]\n0=10\n1=20\n";
  SyncDevice a(server, loop), b(server, loop);
  // The same bytes go to both disks before either device trains or syncs, so the two histories can
  // be matched by what they hold and not by an id they share.
  a.disk.put(SyncDevice::kSavePath, old_file);
  b.disk.put(SyncDevice::kSavePath, old_file);
  b.train("5/2/2025", 12);
  ASSERT_TRUE(a.sync());
  ASSERT_TRUE(b.sync());
  ASSERT_TRUE(a.sync());
  for (SyncDevice* d : {&a, &b}) {
    EXPECT_EQ(d->dates(), "1/2/2025:10 1/2/2025:20 5/2/2025:12");
    // The days give 10 + 20 + 12 = 42, and the 7 repetitions without a day make 49. Counting the 7
    // of both copies would give 56, and counting the copied days twice would add another 30.
    EXPECT_EQ(d->read(save::keys::kTotal), 49);
  }
}

// A backup of a device that syncs, restored on another: the copy becomes a device of its own,
// and the sets its first device counted beyond its days count once.
TEST_P(SyncEngineTest, ABackupRestoredOnAnotherDeviceIsADeviceOfItsOwn) {
  SyncDevice a(server, loop), b(server, loop);
  a.train("1/2/2025", 10);
  ASSERT_TRUE(a.sync());
  {
    // The 4 are added after a's sync, so the folder does not know them yet when a's save is
    // copied. The inner block ends this SaveFile before a.save is opened again below.
    save::SaveFile file(a.save);
    file.write(save::keys::kTotal, file.read(save::keys::kTotal) + 4);  // a day dropped after a set
  }
  b.save.open();
  a.save.open();
  ASSERT_TRUE(backup::apply_restore(b.save, a.save.document()).is_ok());
  b.clock.time = a.clock.time;
  b.train("2/2/2025", 20, 24 * 60);
  loop.now += 5;
  // The copy syncs before its first device does, so the 4 sets both of them hold reach the folder
  // by way of the copy first.
  ASSERT_TRUE(b.sync());
  ASSERT_TRUE(a.sync());
  EXPECT_NE(a.device_id(), b.device_id());
  for (SyncDevice* d : {&a, &b}) {
    EXPECT_EQ(d->dates(), "1/2/2025:10 2/2/2025:20");
    // 10 + 20 from the days and the 4 once make 34. Had the copy's 4 been taken for sets of its
    // own, the total would be 38.
    EXPECT_EQ(d->read(save::keys::kTotal), 34);
  }
}

// The sets of a day under way are in "Total" before the day has a record: a sync between them
// must not count them again once the record holds them.
TEST_P(SyncEngineTest, ASyncInTheMiddleOfADayCountsItsSetsOnce) {
  SyncDevice a(server, loop), b(server, loop);
  // Stands for one finished set: "Total" grows by 5 each time, while the day under way keeps the
  // running sum. The calls with 5 and then 10 leave both at 10.
  const auto under_way = [&](double reps) {
    save::SaveFile file(a.save);
    file.write(save::keys::kTotal, file.read(save::keys::kTotal) + 5);
    file.write(save::keys::kDayUnderWayDate, "1/2/2025");
    file.write(save::keys::kDayUnderWayReps, reps);
  };
  under_way(5);
  under_way(10);
  ASSERT_TRUE(a.sync());
  EXPECT_EQ(a.read(save::keys::kTotal), 10);
  a.train("1/2/2025", 15);  // the record of all three sets, and the third set in "Total"
  {
    save::SaveFile file(a.save);
    // "Total" goes 10, then 25 after train(), then 15 here, which is what three sets of 5 come to.
    file.write(save::keys::kTotal, file.read(save::keys::kTotal) - 10);  // train() added all 15
    file.write(save::keys::kDayUnderWayReps, 0);
  }
  loop.now += 5;
  ASSERT_TRUE(a.sync());
  ASSERT_TRUE(b.sync());
  EXPECT_EQ(a.read(save::keys::kTotal), 15);
  // b learns the total from the folder alone. If the 10 sent in mid-day had been kept beside the
  // record of 15, it would read 25 here.
  EXPECT_EQ(b.read(save::keys::kTotal), 15);
}

TEST_P(SyncEngineTest, TheSetsOfADayGivenUpGoOutAtTheNextSync) {
  SyncDevice a(server, loop), b(server, loop);
  {
    save::SaveFile file(a.save);  // two sets of today's day, 1/2/2025
    file.write(save::keys::kTotal, 12);
    file.write(save::keys::kDayUnderWayDate, "1/2/2025");
    file.write(save::keys::kDayUnderWayReps, 12);
  }
  ASSERT_TRUE(a.sync());
  ASSERT_TRUE(b.sync());
  EXPECT_EQ(b.read(save::keys::kTotal), 0) << "a day under way today is not counted yet";
  a.clock.time += 86400;  // the next day: the day is given up
  loop.now += 5;
  ASSERT_TRUE(a.sync());
  // The device's own "Total" held these 12 from the start, so giving the day up must leave it
  // unchanged. What changes is what the other device gets to see, and no day record carries it.
  EXPECT_EQ(a.read(save::keys::kTotal), 12);
  loop.now += 5;
  ASSERT_TRUE(b.sync());
  EXPECT_EQ(b.read(save::keys::kTotal), 12);
}

TEST_P(SyncEngineTest, ANewDeviceTakesTheFolderProgressOverItsOwnAndALaterChangeWins) {
  SyncDevice a(server, loop), phone(server, loop);
  a.set(save::keys::kFirsttime, 0);
  a.set(save::keys::kProgress, 523);
  ASSERT_TRUE(a.sync());
  EXPECT_EQ(a.read(save::keys::kProgress), 523) << "an empty folder takes this device's values";
  // The new phone answers the first-start question and trains a day, later, before its first sync.
  phone.clock.time = a.clock.time + 3600;
  // The phone's clock is an hour past a's, so its answers are the later ones. If the later value
  // simply won at a first sync, this 111 would replace the folder's 523.
  phone.set(save::keys::kFirsttime, 0);
  phone.set(save::keys::kProgress, 111);
  phone.train("2/2/2025", 10);
  // Taken after the phone's last change and before its first sync, because the copy kept beside
  // the save file must match it byte for byte.
  const std::string before_link = phone.bytes();
  const auto linked = phone.sync();
  ASSERT_TRUE(linked) << linked.message();
  EXPECT_EQ(taken_text(*linked), "Took the folder's progress: Level 5.");
  EXPECT_EQ(phone.read(save::keys::kProgress), 523);
  EXPECT_EQ(phone.read(save::keys::kFirsttime), 0);
  EXPECT_EQ(phone.dates(), "2/2/2025:10") << "its days still join";
  EXPECT_EQ(phone.disk.file(std::string(SyncDevice::kSavePath) + ".before-link-1"), before_link);
  loop.now += 5;
  ASSERT_TRUE(a.sync());
  EXPECT_EQ(a.read(save::keys::kProgress), 523);
  EXPECT_EQ(a.read(save::keys::kTotal), 10);
  loop.now += 5;
  const auto again = phone.sync();
  ASSERT_TRUE(again);
  EXPECT_EQ(taken_text(*again), "") << "only the first sync takes the folder's values";
  EXPECT_FALSE(phone.disk.file(std::string(SyncDevice::kSavePath) + ".before-link-2"));
  // Two hours past a's clock makes the 311 later than the 523. From the second sync on the later
  // change wins, so it has to travel to a.
  phone.clock.time = a.clock.time + 7200;
  phone.set(save::keys::kProgress, 311);  // chosen by hand, later
  ASSERT_TRUE(phone.sync());
  loop.now += 5;
  ASSERT_TRUE(a.sync());
  EXPECT_EQ(a.read(save::keys::kProgress), 311);
}

TEST_P(SyncEngineTest, TwoDevicesSyncingAtOnceLoseNoDay) {
  SyncDevice a(server, loop), b(server, loop);
  // Both devices publish once before the race, so the folder and both files exist and the race
  // below is about the days alone.
  ASSERT_TRUE(a.sync());
  ASSERT_TRUE(b.sync());
  a.train("1/2/2025", 10);
  b.train("1/2/2025", 20);
  // An empty optional means the callback has not run, which is told apart from a result that holds
  // an error. The check below therefore looks at the optional first and at the result inside it
  // second.
  std::optional<platform::Result<Summary>> ra, rb;
  ASSERT_TRUE(a.engine.start(a.link, FakeWebDav::kPassword, [&](auto r) { ra = std::move(r); }));
  ASSERT_TRUE(b.engine.start(b.link, FakeWebDav::kPassword, [&](auto r) { rb = std::move(r); }));
  // Both syncs are started before the loop runs, so their requests can interleave. Either may have
  // read the folder before the other wrote, so one more sync of each comes before the histories
  // are compared.
  loop.run();
  ASSERT_TRUE(ra && *ra && rb && *rb);
  loop.now += 5;
  ASSERT_TRUE(a.sync());
  ASSERT_TRUE(b.sync());
  EXPECT_EQ(a.dates(), b.dates());
  EXPECT_EQ(a.read(save::keys::kDay), 2);
  EXPECT_EQ(b.read(save::keys::kTotal), 30);
}

TEST_P(SyncEngineTest, NeverSendsAWeakETagBack) {
  SyncDevice a(server, loop);
  ASSERT_TRUE(a.sync());
  a.train("1/2/2025", 10);
  ASSERT_TRUE(a.sync());  // within the second after the first write
  loop.now += 5;
  a.train("2/2/2025", 10);
  ASSERT_TRUE(a.sync());
  // "W/" marks a weak ETag. HTTP compares If-Match strongly, so a weak tag would match nothing and
  // the write would be refused.
  for (const std::string& e : server.log) EXPECT_EQ(e.find("W/"), std::string::npos) << e;
  // A second after its last write every server gives a strong tag, which the PUT carries.
  EXPECT_NE(server.log.back().find("If-Match: \""), std::string::npos) << server.log.back();
}

TEST_P(SyncEngineTest, JunkAndForeignFilesAreSkippedAndLeftAsTheyAre) {
  const std::map<std::string, std::string> junk = {
      {"notes.txt", "hello"},
      {"0123.json", "{not json"},
      {"abcd.json", "{\"format\": \"something-else\", \"version\": 1}"},
      {"later.json", "{\"format\": \"korvana-sync\", \"version\": 2}"},
      {"other.json", "{\"format\": \"korvana-sync\", \"version\": 1, \"device\": \"someone\", "
                     "\"days\": [], \"values\": {}, \"counters\": {}}"},
  };
  // The folder is made by hand because the files must be in it before the device's first sync.
  // Status 201 says that it was created.
  ASSERT_TRUE(server.handle({"MKCOL", server.user_folder() + "Korvana/", {}, "", FakeWebDav::kUser,
                             FakeWebDav::kPassword}).status == 201);
  for (const auto& [name, body] : junk) server.put_file("/dav/Korvana/" + name, body);
  SyncDevice a(server, loop);
  a.train("1/2/2025", 10);
  const auto summary = a.sync();
  ASSERT_TRUE(summary) << summary.message();
  EXPECT_EQ(summary->other_devices, 0);
  const std::vector<std::string> expected = {
      "Skipped notes.txt: not a device file.",
      "Skipped 0123.json: it is not valid JSON.",
      "Skipped abcd.json: it is not a Korvana device file.",
      "Skipped later.json: it is of version 2; this Korvana reads version 1.",
      "Skipped other.json: it names another device.",
  };
  for (const std::string& w : expected) {
    // The map is sorted by name and so differs in order from this list. The warnings are searched
    // one at a time, and their order does not matter.
    EXPECT_NE(std::find(summary->warnings.begin(), summary->warnings.end(), w), summary->warnings.end()) << w;
  }
  for (const auto& [name, body] : junk) EXPECT_EQ(server.file("/dav/Korvana/" + name), body) << name;
  EXPECT_TRUE(server.file(own_file(a)));
}

// The device is its file's only writer and holds all of it: a damaged copy on the server is
// kept aside and the file rewritten whole, each time it is damaged again.
TEST_P(SyncEngineTest, ThisDevicesOwnFileDamagedOnTheServerIsKeptAsideAndRewrittenWhole) {
  SyncDevice a(server, loop), b(server, loop);
  a.train("1/2/2025", 10);
  ASSERT_TRUE(a.sync());
  const std::string whole = *server.file(own_file(a));
  // Three kinds of damage: a file cut in half, text that is not JSON, and good JSON of a version
  // other than 1.
  const std::string damages[] = {whole.substr(0, whole.size() / 2), "<html>not mine</html>",
                                 R"({"format": "korvana-sync", "version": 7})"};
  int n = 0;
  for (const std::string& damaged : damages) {
    ++n;
    server.put_file(own_file(a), damaged);
    loop.now += 5;
    const auto summary = a.sync();
    ASSERT_TRUE(summary) << summary.message();
    EXPECT_TRUE(summary->wrote_there) << damaged;
    EXPECT_EQ(summary->kept_damaged, a.device_id() + ".json.damaged-" + std::to_string(n));
    EXPECT_EQ(server.file(own_file(a) + ".damaged-" + std::to_string(n)), damaged);
    // By the third round two older damaged copies lie in the folder. A single warning shows that
    // none of them is reported as skipped.
    ASSERT_EQ(summary->warnings.size(), 1u) << "the kept copies are no files to skip";
    EXPECT_TRUE(summary->warnings[0].starts_with("Rewrote " + a.device_id() + ".json, which was damaged"))
        << summary->warnings[0];
    EXPECT_TRUE(summary->skipped.empty());
    const auto rewritten = read_device_file(*server.file(own_file(a)));
    ASSERT_TRUE(rewritten) << rewritten.message();
    EXPECT_EQ(rewritten->days.size(), 1u);
  }
  ASSERT_TRUE(b.sync());
  EXPECT_EQ(b.dates(), "1/2/2025:10");
}

// The fake folder lists no lengths: the body itself is measured.
TEST_P(SyncEngineTest, AFileOverTheLimitIsSkippedEvenWhereTheListingGivesNoLength) {
  SyncDevice a(server, loop);
  ASSERT_TRUE(a.sync());
  // One byte over the limit is the smallest size to be skipped. Spaces alone are not valid JSON
  // either, so a warning about the size shows that the size is judged before the content.
  server.put_file("/dav/Korvana/huge.json", std::string(kLargestDeviceFile + 1, ' '));
  const auto summary = a.sync();
  ASSERT_TRUE(summary) << summary.message();
  EXPECT_EQ(summary->skipped, std::vector<std::string>{"huge.json"});
  EXPECT_EQ(summary->warnings, std::vector<std::string>{"Skipped huge.json: it is larger than 16 MiB."});
}

TEST_P(SyncEngineTest, AFailedSyncLeavesTheSaveFileAsItWas) {
  SyncDevice a(server, loop);
  a.train("1/2/2025", 10);
  const std::string before = a.bytes();
  const auto wrong = a.sync("wrong");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.message(), "The server refused the user name or password.");
  a.http.unreachable = true;
  const auto away = a.sync();
  ASSERT_FALSE(away);
  EXPECT_EQ(away.message(), "The server cannot be reached.");
  // The server must be reachable again before its folder goes, or the third sync would stop at the
  // connection and not at the missing folder.
  a.http.unreachable = false;
  server.remove_folder("/dav");
  const auto missing = a.sync();
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.message(), "The folder " + server.user_folder() + " does not exist on the server.");
  EXPECT_EQ(a.bytes(), before);
}

TEST_P(SyncEngineTest, ARefusedWriteIsReadAgainMergedAndTriedASecondLater) {
  if (GetParam() == DavKind::IgnoresPreconditions) GTEST_SKIP() << "this server never refuses";
  SyncDevice a(server, loop);
  ASSERT_TRUE(a.sync());
  // By now the file has a strong ETag, which the next PUT can carry and the server can refuse.
  loop.now += 5;
  a.train("1/2/2025", 10);
  // Another run of this device (the command line beside the app) writes its file between this
  // sync's reading and its writing, with a day of its own.
  SyncState intruder;
  // It bears this device's own id because a file that names another device than its file name does
  // is not accepted.
  intruder.device = a.device_id();
  intruder.days.push_back({"fedcba9876543210", "2/2/2025", 15, a.clock.time + 86400});
  // For any request but a PUT the hook sets itself again and lets the request pass. At the PUT it
  // changes the file and is not set again, so the second try meets no intruder. It refers to
  // itself by reference, so it has to live until the sync is over.
  std::function<void(const platform::HttpRequest&)> before_put = [&](const platform::HttpRequest& r) {
    if (r.method != "PUT") {
      server.before_next = before_put;
      return;
    }
    server.put_file(own_file(a), write_device_file(intruder));
  };
  server.before_next = before_put;
  const double start = loop.now;
  const auto summary = a.sync();
  ASSERT_TRUE(summary) << summary.message();
  EXPECT_GE(loop.now - start, 1);
  EXPECT_EQ(puts_in_log(), 3);  // the first sync's, the refused one, the one after it
  EXPECT_EQ(a.dates(), "1/2/2025:10 2/2/2025:15");
  const auto published = read_device_file(*server.file(own_file(a)));
  ASSERT_TRUE(published);
  EXPECT_EQ(published->days.size(), 2u);
}

TEST_P(SyncEngineTest, AnEngineGoneMidSyncChangesNothing) {
  SyncDevice a(server, loop);
  a.train("1/2/2025", 10);
  const std::string before = a.bytes();
  bool finished = false;
  {
    // This engine is built by hand on the device's services so that it can be destroyed in
    // mid-sync. The loop outlives it, and whatever it left waiting there still runs at loop.run()
    // below and must touch neither the callback nor the save file.
    auto engine = std::make_unique<SyncEngine>(SyncServices{a.http, a.listing, a.save, a.clock, a.random,
                                                            [&](double s, std::function<void()> f) { loop.after(s, std::move(f)); }});
    ASSERT_TRUE(engine->start(a.link, FakeWebDav::kPassword, [&](auto) { finished = true; }));
    // While one sync runs a second start is turned down, so its callback is not expected either.
    EXPECT_FALSE(engine->start(a.link, FakeWebDav::kPassword, [&](auto) { finished = true; }));
    EXPECT_TRUE(engine->running());
  }
  loop.run();
  EXPECT_FALSE(finished);
  EXPECT_EQ(a.bytes(), before);
}

}  // namespace
}  // namespace korvana::sync
