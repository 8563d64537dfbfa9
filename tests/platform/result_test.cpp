/*
 * Checks that a failed Status passes unchanged through the KORVANA_TRY macros to the caller, and
 * that reading the value of a failed Result ends the process. The helper functions doubled and
 * in_turn write to an output argument, which shows the tests how far they ran before returning.
 */
#include "platform/result.h"

#include <gtest/gtest.h>

#include <string>

namespace korvana::platform {
namespace {

const Status kFull(Status::Code::NoSpace, "write /a: no space left on device");

Result<int> number(bool ok) {
  if (!ok) return kFull;
  return 7;
}

Status doubled(bool ok, int& out) {
  KORVANA_TRY_ASSIGN(const int n, number(ok));
  // Not reached when number fails, so out then keeps the caller's value.
  out = 2 * n;
  return Status::ok();
}

Status in_turn(const Status& first, const Status& second, int& reached) {
  reached = 0;
  KORVANA_TRY(first);
  reached = 1;
  KORVANA_TRY(second);
  reached = 2;
  return Status::ok();
}

TEST(Result, MisuseStopsTheProgramWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)Result<int>(Status::ok()), "a Result made from an ok Status");
  const Result<std::string> failed = kFull;
  // The expected message is a regular expression, so its parentheses are escaped.
  EXPECT_DEATH((void)failed.value(), "the value of a failed Result \\(write /a: no space left on device\\)");
  EXPECT_DEATH((void)failed->size(), "the value of a failed Result");
  EXPECT_DEATH((void)*failed, "the value of a failed Result");
}

TEST(Result, TryReturnsTheFirstFailureAndGoesOnAfterSuccess) {
  // in_turn never sets -1, so the 0 expected below proves that it ran and stopped at the first
  // failure.
  int reached = -1;
  EXPECT_EQ(in_turn(kFull, Status::ok(), reached).code(), Status::Code::NoSpace);
  EXPECT_EQ(reached, 0);
  const Status denied(Status::Code::PermissionDenied, "denied");
  EXPECT_EQ(in_turn(Status::ok(), denied, reached).message(), "denied");
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(in_turn(Status::ok(), Status::ok(), reached).is_ok());
  EXPECT_EQ(reached, 2);

  int out = 0;
  EXPECT_TRUE(doubled(true, out).is_ok());
  EXPECT_EQ(out, 14);
  // Cleared so that the 14 of the successful call cannot be mistaken for a write by the failing
  // one.
  out = 0;
  EXPECT_EQ(doubled(false, out).message(), kFull.message());
  EXPECT_EQ(out, 0);
}

}  // namespace
}  // namespace korvana::platform
