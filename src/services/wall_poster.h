#pragma once
// A share controller: sign in to the social network when needed, post one message to the user's
// wall, confirm it and end.
//
// A share controller survives a change of room. The screens that create one keep their
// Continue bands working while it polls, and a user who signs in and then moves on within the
// second before the next poll should still see the post go out rather than lose it silently.
// A restart ends it like every other controller.
//
// The message is composed when the controller is created, from what the screen that created it
// shows. While that screen stays nothing changes them, so this is the text the post
// would carry anyway; once the user has moved on, the training overview and the record pages
// load other values (the next level, the day's final total), which must not leak into a post
// asked for earlier.

#include <string>
#include <string_view>
#include <utility>

#include "core/app_controller.h"

namespace korvana::services {

class WallPoster final : public core::AppController {
 public:
  // `name` names the controller in the transcript; `message` is the text to post.
  WallPoster(core::AppContext& ctx, std::string_view name, std::string message)
      : AppController(ctx, core::HasLock::No), name_(name), message_(std::move(message)) {}
  std::string_view name() const override { return name_; }

  static constexpr int kPollCountdown = 0;
  static constexpr int kFirstPollFrames = 1;
  static constexpr int kPollFrames = 30;

  void on_create() override;
  void on_screen_countdown(int id) override;
  bool persistent() const override { return true; }

 private:
  void poll();
  void post();
  void sign_in();

  std::string_view name_;
  std::string message_;
};

}  // namespace korvana::services
