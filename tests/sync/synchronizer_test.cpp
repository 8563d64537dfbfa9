/*
 * Exercises `Synchronizer` from linking to failure, with one or two devices sharing a fake WebDAV
 * server and a fake loop. Requests only start or queue work, so a test sees a sync finish after it
 * has run the loop. Each device writes the events it hears as short strings, and the tests compare
 * these with the synchronizer's state, the save file and the server's log.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sync/synchronizer.h"
#include "sync_device.h"

namespace korvana::sync::testing {
namespace {

// Passwords kept in memory, by server and user.
class MemoryPasswords final : public platform::PasswordStore {
 public:
  // An account without an entry gives a NotFound status, not an empty password, so a caller can
  // tell the two apart. The key is the server, a space and the user, and must be built alike in
  // all three methods.
  platform::Result<std::string> find(const platform::Account& a) override {
    const auto it = kept.find(a.server + " " + a.user);
    if (it == kept.end()) return platform::Status(platform::Status::Code::NotFound, "none");
    return it->second;
  }
  platform::Status keep(const platform::Account& a, std::string_view pw) override {
    kept[a.server + " " + a.user] = std::string(pw);
    return {};
  }
  platform::Status forget(const platform::Account& a) override {
    kept.erase(a.server + " " + a.user);
    return {};
  }
  std::string notice() const override { return {}; }
  // Public so that tests can count the entries, or clear them to play a store that lost its
  // password.
  std::map<std::string, std::string> kept;
};

// One device with the app's synchronizer over the fake server, and what its listener heard.
struct Linked {
  // The loop and the server must outlive this object, so tests declare them first. The listener
  // holds `this`, so the object must also stay where it was built.
  Linked(FakeWebDav& server, FakeLoop& loop, unsigned long long seed)
      : device(server, loop, seed),
        sync({device.http, device.listing, device.save, device.clock, device.random,
              [&loop](double s, std::function<void()> f) { loop.after(s, std::move(f)); }},
             passwords),
        loop_(loop) {
    sync.set_listener([this](const Synchronizer::Event& e) {
      using K = Synchronizer::Event::Kind;
      // `summary` is read for Done alone; a sync that received one day reads "done received=1".
      heard.push_back(e.kind == K::Started ? "start"
                      : e.kind == K::Done  ? "done received=" + std::to_string(e.summary->received)
                                           : "failed " + std::string(e.reason));
    });
  }
  // Runs the loop before returning, because the callback writes to the local `outcome`. If no
  // answer has come by then, the result is an error, so a lost callback fails the test.
  platform::Status link(const std::string& password) {
    std::optional<platform::Status> outcome;
    sync.link_folder(device.link, password, [&](const platform::Status& s) { outcome = s; });
    loop_.run();
    return outcome.value_or(platform::Status(platform::Status::Code::Other, "never answered"));
  }
  // `device` and `passwords` stand before `sync`, which is built from them: members are built in
  // this order and destroyed in reverse.
  SyncDevice device;
  MemoryPasswords passwords;
  Synchronizer sync;
  std::vector<std::string> heard;

 private:
  FakeLoop& loop_;
};

TEST(Synchronizer, ALinkIsKeptOnlyWhenTheFirstSyncSucceeds) {
  FakeLoop loop;
  FakeWebDav server(DavKind::Strict, loop);
  Linked phone(server, loop, 1);
  phone.device.train("1/2/2025", 30);
  // Taken after the training, so the comparison below also shows that the failed link left the
  // trained day alone.
  const std::string before = phone.device.bytes();

  EXPECT_FALSE(phone.link("wrong").is_ok());
  EXPECT_FALSE(phone.sync.link());
  EXPECT_TRUE(phone.passwords.kept.empty());
  EXPECT_EQ(phone.device.bytes(), before);  // nothing of the failed link stays

  ASSERT_TRUE(phone.link(FakeWebDav::kPassword).is_ok());
  ASSERT_TRUE(phone.sync.link());
  EXPECT_EQ(phone.sync.link()->url, server.user_folder());
  EXPECT_EQ(phone.passwords.kept.size(), 1u);
  EXPECT_EQ(phone.device.bytes().find(FakeWebDav::kPassword), std::string::npos);
  ASSERT_TRUE(phone.sync.last() && phone.sync.last()->summary);
  EXPECT_EQ(phone.sync.last()->summary->days_here, 1);

  phone.sync.unlink();
  EXPECT_FALSE(phone.sync.link());
  EXPECT_TRUE(phone.passwords.kept.empty());
  EXPECT_FALSE(phone.sync.last());
}

TEST(Synchronizer, AutomaticSyncsRunOnlyWhenLinkedAndNeverTwiceAtOnce) {
  FakeLoop loop;
  FakeWebDav server(DavKind::Strict, loop);
  Linked phone(server, loop, 1);
  phone.sync.request(Trigger::Start);  // not linked: nothing
  loop.run();
  EXPECT_TRUE(server.log.empty());

  ASSERT_TRUE(phone.link(FakeWebDav::kPassword).is_ok());
  // Linked before it trains, so its day is still to be sent when the requests below are made.
  Linked laptop(server, loop, 2);
  ASSERT_TRUE(laptop.link(FakeWebDav::kPassword).is_ok());
  laptop.device.train("2/2/2025", 40);
  phone.heard.clear();

  // Two requests while one runs: the second makes one more sync after it, not two at once.
  laptop.sync.request(Trigger::DayDone);
  phone.sync.request(Trigger::Now);
  phone.sync.request(Trigger::ProgrammeChanged);
  EXPECT_TRUE(phone.sync.running());
  loop.run();
  // The first sync finds nothing from the laptop yet; the follow-up receives its day.
  EXPECT_EQ(phone.heard, (std::vector<std::string>{"start", "done received=0", "start",
                                                   "done received=1"}));
  EXPECT_EQ(phone.device.dates(), "2/2/2025:40");

  // Coming to the foreground syncs at most once a minute.
  phone.heard.clear();
  phone.sync.request(Trigger::Foreground);
  loop.run();
  phone.device.clock.time += 30;
  phone.sync.request(Trigger::Foreground);
  loop.run();
  phone.device.clock.time += 31;
  phone.sync.request(Trigger::Foreground);
  loop.run();
  // The requests come at 0, 30 and 61 seconds, and the middle one is refused. A refusal doesn't
  // restart the minute, or the third, 31 seconds after it, would be refused too and only 2 events
  // heard.
  EXPECT_EQ(phone.heard.size(), 4u);  // two syncs, each start and done
}

// Unlinking (as Reset Everything does) abandons the sync under way: it would otherwise write the
// folder's days into a save file that the reset has just erased.
TEST(Synchronizer, AnUnlinkAbandonsTheSyncUnderWay) {
  FakeLoop loop;
  FakeWebDav server(DavKind::Strict, loop);
  Linked phone(server, loop, 1);
  ASSERT_TRUE(phone.link(FakeWebDav::kPassword).is_ok());
  Linked laptop(server, loop, 2);
  ASSERT_TRUE(laptop.link(FakeWebDav::kPassword).is_ok());
  laptop.device.train("2/2/2025", 40);
  laptop.sync.request(Trigger::DayDone);
  loop.run();
  phone.heard.clear();

  phone.sync.request(Trigger::Now);
  ASSERT_TRUE(phone.sync.running());
  phone.sync.unlink();
  EXPECT_FALSE(phone.sync.running());
  // Lets anything the abandoned sync left in the loop come in, which must neither write days nor
  // tell of an end.
  loop.run();
  EXPECT_EQ(phone.heard, std::vector<std::string>{"start"});
  EXPECT_EQ(phone.device.dates(), "");
  EXPECT_FALSE(phone.sync.link());
}

TEST(Synchronizer, AFailureIsKeptAndToldAndTheNextSyncMendsIt) {
  FakeLoop loop;
  FakeWebDav server(DavKind::Strict, loop);
  Linked phone(server, loop, 1);
  ASSERT_TRUE(phone.link(FakeWebDav::kPassword).is_ok());
  phone.device.http.unreachable = true;
  phone.sync.request(Trigger::Now);
  loop.run();
  ASSERT_TRUE(phone.sync.last());
  EXPECT_EQ(phone.sync.last()->failure, "The server cannot be reached.");
  EXPECT_EQ(phone.heard.back(), "failed The server cannot be reached.");
  phone.device.http.unreachable = false;
  phone.sync.request(Trigger::Now);
  loop.run();
  EXPECT_TRUE(phone.sync.last()->failure.empty());

  // A password the store lost: told, and nothing sent.
  phone.passwords.kept.clear();
  // Counted after the store is emptied and before the request, so equality below means that the
  // sync failed before reaching the server.
  const std::size_t requests = server.log.size();
  phone.sync.request(Trigger::Now);
  loop.run();
  EXPECT_NE(phone.sync.last()->failure.find("not kept"), std::string::npos);
  EXPECT_EQ(server.log.size(), requests);
}

}  // namespace
}  // namespace korvana::sync::testing
