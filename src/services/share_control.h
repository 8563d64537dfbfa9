#pragma once
// Posting to the social network. Placeholder: the controllers exist so that screens can create
// them; they post nothing yet.

#include "frame/app_controller.h"

namespace korvana::services {

// The progress post, created by the level-done and programme-done screens.
class ShareControl final : public frame::AppController {
 public:
  explicit ShareControl(frame::AppContext& ctx) : AppController(ctx) {}
  std::string_view name() const override { return "share_control"; }
};

// The record post, created by the record pages.
class ShareRecordControl final : public frame::AppController {
 public:
  explicit ShareRecordControl(frame::AppContext& ctx) : AppController(ctx) {}
  std::string_view name() const override { return "share_record_control"; }
};

}  // namespace korvana::services
