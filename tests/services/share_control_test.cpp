// The share controllers driven in-process: the sign-in status table, the posts' exact fields,
// several controllers at once, and what a change of room or a restart does to them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "services/share_control.h"
#include "services/wall_poster.h"

namespace korvana::services {
namespace {

using testing::HeadlessFixture;
using Lines = std::vector<std::string>;

// The post's fields are checked by the tests below; here a post is one line.
Lines without_fields(Lines lines) {
  for (std::string& line : lines) {
    auto at = line.find(" facebook graph ");
    if (at != std::string::npos) line = line.substr(0, at) + " facebook graph";
  }
  return lines;
}

struct StatusCase {
  const char* name;
  std::vector<std::string> polls;  // the status seen at each poll: frames 1, 31, 61, ...
  Lines expected;                  // the transcript from creation until 30 frames after the last poll
  bool asked_for_login;
  bool alive_after;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ShareStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ShareStatusTest, PollActsOnTheExactStatusText) {
  const StatusCase& c = GetParam();
  HeadlessFixture f;
  f.take_lines();
  f.globals().asked_for_login = true;  // creation resets it
  share_record(f.ctx());
  long long step = WallPoster::kFirstPollFrames;
  for (const std::string& status : c.polls) {
    f.facebook(status);
    f.frames(step);
    step = WallPoster::kPollFrames;
  }
  f.frames(WallPoster::kPollFrames);
  EXPECT_EQ(without_fields(f.take_lines()), c.expected);
  EXPECT_EQ(f.globals().asked_for_login, c.asked_for_login);
  EXPECT_EQ(f.alive("share_record_control"), c.alive_after ? 1 : 0);
}

std::string case_name(const ::testing::TestParamInfo<StatusCase>& param) {
  return param.param.name;
}

const Lines kCreated{"0 create share_record_control", "0 facebook init"};

Lines created_then(Lines rest) {
  Lines all = kCreated;
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ShareStatusTest,
    ::testing::Values(
        StatusCase{"SignedIn",
                   {"AUTHORISED"},
                   created_then({"1 log \"facebook status: AUTHORISED\"", "1 facebook graph",
                                 "1 message-box \"Your Record Have Been Posted To Facebook!\"",
                                 "1 end share_record_control"}),
                   0, false},
        StatusCase{"RefusedTwice",
                   {"DENIED", "DENIED"},
                   created_then({"1 log \"facebook status: DENIED\"",
                                 "1 facebook login publish_stream",
                                 "31 log \"facebook status: DENIED\"", "31 end share_record_control"}),
                   1, false},
        StatusCase{"IdleThenRefused",
                   {"IDLE", "DENIED"},
                   created_then({"1 log \"facebook status: IDLE\"", "1 facebook login publish_stream",
                                 "31 log \"facebook status: DENIED\"", "31 end share_record_control"}),
                   1, false},
        StatusCase{"RefusedThenSignedIn",
                   {"DENIED", "AUTHORISED"},
                   created_then({"1 log \"facebook status: DENIED\"",
                                 "1 facebook login publish_stream",
                                 "31 log \"facebook status: AUTHORISED\"", "31 facebook graph",
                                 "31 message-box \"Your Record Have Been Posted To Facebook!\"",
                                 "31 end share_record_control"}),
                   1, false},
        StatusCase{"FailingForever",
                   {"FAILED", "FAILED", "FAILED", "FAILED", "FAILED"},
                   created_then({"1 log \"facebook status: FAILED\"", "1 facebook login publish_stream",
                                 "31 log \"facebook status: FAILED\"", "31 facebook login publish_stream",
                                 "61 log \"facebook status: FAILED\"", "61 facebook login publish_stream",
                                 "91 log \"facebook status: FAILED\"", "91 facebook login publish_stream",
                                 "121 log \"facebook status: FAILED\"",
                                 "121 facebook login publish_stream",
                                 "151 log \"facebook status: FAILED\"",
                                 "151 facebook login publish_stream"}),
                   1, true},
        StatusCase{"LookAlikeTextsWait",
                   {"authorised", "Denied", "AUTHORISED ", ""},
                   created_then({"1 log \"facebook status: authorised\"",
                                 "31 log \"facebook status: Denied\"",
                                 "61 log \"facebook status: AUTHORISED \"",
                                 "91 log \"facebook status: \"", "121 log \"facebook status: \""}),
                   0, true},
        StatusCase{"WaitThenSignIn",
                   {"OPENING", "IDLE", "AUTHORISED"},
                   created_then({"1 log \"facebook status: OPENING\"",
                                 "31 log \"facebook status: IDLE\"", "31 facebook login publish_stream",
                                 "61 log \"facebook status: AUTHORISED\"", "61 facebook graph",
                                 "61 message-box \"Your Record Have Been Posted To Facebook!\"",
                                 "61 end share_record_control"}),
                   1, false}),
    case_name);

// The whole request line as the headless client prints it.
std::string post_line(long long frame, const std::string& message, const core::Addresses& s) {
  return std::to_string(frame) + " facebook graph me/feed POST message=\"" + message +
         "\" picture=\"" + s.share_picture_url + "\" link=\"" + s.app_store_url +
         "\" name=\"Korvana\" caption=\"Dellmaro\" "
         "description=\"Download our Korvana Mobile App and Get Sexy Chest Fast!\"";
}

Lines posts(Lines lines) {
  std::erase_if(lines, [](const std::string& l) { return l.find("facebook graph") == l.npos; });
  return lines;
}

// The globals as a training day on code 331 leaves them on the level-done screen (the total
// before the last set of 19, the days before this one), then as record page 1 loads them.
TEST(SharePost, CarriesTheMessageAndTheSharedAddressesInOrder) {
  HeadlessFixture f;
  f.ctx().addresses.share_picture_url = "https://example.org/p.png";
  f.ctx().addresses.app_store_url = "https://example.org/store";
  f.facebook("AUTHORISED");
  f.take_lines();

  f.globals().total_repetitions = 136;
  f.globals().days_done = 4;
  share_progress(f.ctx(), 3);
  f.frames(1);
  f.globals().total_repetitions = 155;
  f.globals().days_done = 5;
  share_record(f.ctx());
  f.frames(1);

  EXPECT_EQ(posts(f.take_lines()),
            (Lines{post_line(1,
                             "I have finished level 3. I have done a total of 136 reps of Korvana "
                             "in 4 training days.",
                             f.ctx().addresses),
                   post_line(2, "I have done a total of 155 reps of Korvana in 5 training days.",
                             f.ctx().addresses)}));
}

// The programme-done screen names the last level. The text is fixed when the user asks: the
// overview re-reads the level and the record pages the totals once the user moves on.
TEST(SharePost, ComposesTheMessageWhenCreatedInWholeNumbers) {
  HeadlessFixture f;
  f.globals().total_repetitions = 4999.6;
  f.globals().days_done = 72;
  share_progress(f.ctx(), 8);
  f.frames(1);  // IDLE: sign-in asked
  f.globals().total_repetitions = 5100;
  f.globals().days_done = 73;
  f.facebook("AUTHORISED");
  f.take_lines();
  f.frames(WallPoster::kPollFrames);
  EXPECT_EQ(posts(f.take_lines()),
            Lines{post_line(31,
                            "I have finished level 8. I have done a total of 5000 reps of "
                            "Korvana in 72 training days.",
                            f.ctx().addresses)});
}

TEST(SharePost, TwoControllersPostTwiceEachWithItsOwnPoll) {
  HeadlessFixture f;
  f.facebook("AUTHORISED");
  f.take_lines();
  share_record(f.ctx());
  f.frames(3);
  share_record(f.ctx());
  f.frames(3);
  Lines lines = without_fields(f.take_lines());
  std::erase_if(lines, [](const std::string& l) { return l.find(" log ") != l.npos; });
  EXPECT_EQ(lines, (Lines{"0 create share_record_control", "0 facebook init", "1 facebook graph",
                          "1 message-box \"Your Record Have Been Posted To Facebook!\"",
                          "1 end share_record_control", "3 create share_record_control",
                          "3 facebook init", "4 facebook graph",
                          "4 message-box \"Your Record Have Been Posted To Facebook!\"",
                          "4 end share_record_control"}));
}

// Controllers share the sign-in flag and each creation resets it: a refusal seen by the first
// controller after a second one was created gets one more request, and then the second finds
// the flag set and ends.
TEST(SharePost, ControllersShareTheSignInFlag) {
  HeadlessFixture f;
  share_progress(f.ctx(), 1);
  f.frames(WallPoster::kPollFrames);  // frame 1: IDLE, the first asks; it polls again at 31
  ASSERT_TRUE(f.globals().asked_for_login);
  share_record(f.ctx());
  EXPECT_FALSE(f.globals().asked_for_login);
  f.facebook("DENIED");
  f.take_lines();
  f.frames(1);
  EXPECT_EQ(f.take_lines(),
            (Lines{"31 log \"facebook status: DENIED\"", "31 facebook login publish_stream",
                   "31 log \"facebook status: DENIED\"", "31 end share_record_control"}));
}

// A change of room keeps a share controller polling, so a sign-in finished while the user
// moves on still posts; a restart ends it with no post.
TEST(SharePost, OutlivesARoomChangeButNotARestart) {
  HeadlessFixture f;
  share_progress(f.ctx(), 1);
  f.frames(1);
  f.runtime().go_to(core::room_id(core::Room::Records));
  f.frames(10);
  f.facebook("AUTHORISED");
  f.take_lines();
  f.frames(20);
  EXPECT_EQ(posts(f.take_lines()).size(), 1u);

  f.facebook("IDLE");
  share_progress(f.ctx(), 1);
  f.frames(5);
  f.take_lines();
  f.runtime().restart();
  f.facebook("AUTHORISED");
  f.frames(2 * WallPoster::kPollFrames);
  Lines lines = f.take_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "36 end share_control"), lines.end());
  EXPECT_EQ(posts(lines), Lines{});
  EXPECT_EQ(f.alive("share_control"), 0);
}

}  // namespace
}  // namespace korvana::services
