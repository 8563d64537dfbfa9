#pragma once
// The two share controllers: created beside a screen by its Facebook band, they post to the
// user's wall by themselves and end (see WallPoster). They differ only in the message.

#include "services/wall_poster.h"

namespace korvana::services {

// The progress post, created by the level-done and programme-done screens: the level just
// finished, the total before the day's last set and the training days before this one.
class ShareControl final : public WallPoster {
 public:
  explicit ShareControl(core::AppContext& ctx) : WallPoster(ctx) {}
  std::string_view name() const override { return "share_control"; }

 private:
  std::string message() const override;
};

// The record post, created by the record pages: the stored total and training days.
class ShareRecordControl final : public WallPoster {
 public:
  explicit ShareRecordControl(core::AppContext& ctx) : WallPoster(ctx) {}
  std::string_view name() const override { return "share_record_control"; }

 private:
  std::string message() const override;
};

}  // namespace korvana::services
