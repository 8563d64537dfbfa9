#pragma once
// Stands in for a room's first screen until that screen exists: draws the room's name and
// returns to the main menu on a tap in 800 < y < 900.

#include <string>

#include "frame/app_controller.h"
#include "frame/band.h"

namespace korvana::app {

class PlaceholderControl final : public frame::AppController {
 public:
  PlaceholderControl(frame::AppContext& ctx, std::string room)
      : AppController(ctx), room_(std::move(room)) {}
  std::string_view name() const override { return "placeholder_control"; }

  void on_tap(rt::Point p) override {
    if (kBack.hit(p)) go_to(frame::Room::rm_start);
    click();
  }
  void on_draw() override {
    text(frame::Font::Title, frame::kCentreX, 230, globals().title);
    text(frame::Font::Heading, frame::kCentreX, 450, room_);
    image("spr_main_menu", frame::kCentreX, 850);
  }

 private:
  static constexpr frame::Band kBack{{800, 900}};
  std::string room_;
};

}  // namespace korvana::app
