#pragma once
// The behaviour both share controllers have in common: sign in to the social network when
// needed, post one message to the user's wall, confirm it and end.
//
// A share controller survives a change of room. The screens that create one keep their
// Continue bands working while it polls, and a user who signs in and then moves on within the
// second before the next poll should still see the post go out rather than lose it silently.
// A restart ends it like every other controller.
//
// The message is composed when the controller is created, from the globals the screen that
// created it shows. While that screen stays nothing changes them, so this is the text the post
// would carry anyway; once the user has moved on, the training overview and the record pages
// load other values (the next level, the day's final total), which must not leak into a post
// asked for earlier.

#include <string>
#include <vector>

#include "core/app_controller.h"

namespace korvana::services {

class WallPoster : public core::AppController {
 public:
  static constexpr int kPollCountdown = 0;
  static constexpr int kFirstPollFrames = 1;
  static constexpr int kPollFrames = 30;

  void on_create() override;
  void on_countdown(int id) override;
  void on_end() override;
  bool persistent() const override { return true; }

 protected:
  explicit WallPoster(core::AppContext& ctx) : AppController(ctx) {}
  // The text of the post, from the app globals as they stand.
  virtual std::string message() const = 0;

 private:
  void poll();
  void post();
  void sign_in();

  std::vector<std::string> permissions;  // asked for at sign-in; released when the controller ends
  std::string message_;                  // the text to post, composed at creation
};

}  // namespace korvana::services
