// The keyboard's walk through a screen's actions, which every backend shares.

#include "common/canvas/keyboard_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvana::common {
namespace {

using platform::Action;
using platform::ActionRole;
using platform::ActionState;

// A frame of a screen whose actions are published out of reading order.
void publish(RecordingCanvas& canvas, long long screen, bool with_back = true) {
  canvas.begin_frame();
  canvas.action({"Main Menu", {0, 800, 640, 900}, ActionState::Ready,
                 with_back ? ActionRole::Back : ActionRole::Plain, screen, "Main Menu"});
  canvas.action({"Right", {370, 645, 640, 699}, ActionState::Locked, ActionRole::Plain, screen, "Right"});
  canvas.action({"Left", {0, 645, 370, 699}, ActionState::Ready, ActionRole::Plain, screen, "Left"});
  canvas.end_frame();
}

std::vector<std::string> names(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const RecordedAction& a : canvas.last_actions()) out.push_back(a.name);
  return out;
}

TEST(RecordingCanvas, KeepsTheActionsInReadingOrderAndSaysWhenTheyChange) {
  RecordingCanvas canvas;
  publish(canvas, 1);
  EXPECT_EQ(names(canvas), (std::vector<std::string>{"Left", "Right", "Main Menu"}));
  EXPECT_TRUE(canvas.actions_changed());
  publish(canvas, 1);
  EXPECT_FALSE(canvas.actions_changed());
  publish(canvas, 2);
  EXPECT_TRUE(canvas.actions_changed());
}

TEST(KeyboardFocus, TabWalksInReadingOrderBothWaysAndEnterTapsTheCentre) {
  RecordingCanvas canvas;
  std::vector<std::string> moves;
  KeyboardFocus focus(canvas, [&](const RecordedAction& a) { moves.push_back(a.name); });
  publish(canvas, 1);
  EXPECT_EQ(focus.focused(), nullptr);
  EXPECT_FALSE(focus.key(rt::Key::Enter)) << "no focus, nothing to activate";
  for (int i = 0; i < 4; ++i) focus.key(rt::Key::Tab);
  focus.key(rt::Key::ShiftTab);
  focus.key(rt::Key::ShiftTab);
  EXPECT_EQ(moves, (std::vector<std::string>{"Left", "Right", "Main Menu", "Left", "Main Menu",
                                             "Right"}));
  // A locked action is activated like any other: the tap meets the lock.
  const auto tap = focus.key(rt::Key::Space);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->x, 505);
  EXPECT_EQ(tap->y, 672);
}

TEST(KeyboardFocus, ANewScreenStartsWithNoFocusAndShiftTabFromNoneTakesTheLast) {
  RecordingCanvas canvas;
  KeyboardFocus focus(canvas);
  publish(canvas, 1);
  focus.key(rt::Key::Tab);
  ASSERT_NE(focus.focused(), nullptr);
  publish(canvas, 2);  // the same controls on a screen opened anew
  EXPECT_EQ(focus.focused(), nullptr);
  focus.key(rt::Key::ShiftTab);
  ASSERT_NE(focus.focused(), nullptr);
  EXPECT_EQ(focus.focused()->name, "Main Menu");
}

TEST(KeyboardFocus, EscapeTapsTheWayBackWhereThereIsOne) {
  RecordingCanvas canvas;
  KeyboardFocus focus(canvas);
  publish(canvas, 1);
  const auto back = focus.key(rt::Key::Escape);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->y, 850);
  EXPECT_EQ(focus.focused(), nullptr) << "Escape does not move the focus";
  publish(canvas, 2, false);
  EXPECT_FALSE(focus.key(rt::Key::Escape));
  canvas.begin_frame();
  canvas.end_frame();
  EXPECT_FALSE(focus.key(rt::Key::Tab)) << "a screen with no actions";
  EXPECT_EQ(focus.focused(), nullptr);
}

// The ring hugs the button as drawn (the sprite drawn in the action's area, by its drawn
// bounds), not the tap band; where no sprite is drawn in the band, it goes round the band.
TEST(FocusRing, HugsTheSpriteDrawnInTheActionsAreaElseTheArea) {
  RecordingCanvas canvas;
  canvas.begin_frame();
  canvas.image("spr_icon", 0, 320, 350);
  canvas.image("spr_training", 0, 320, 570);  // 440 x 68
  canvas.image("spr_no_such_art", 0, 320, 750);
  canvas.end_frame();
  const auto& frame = canvas.last_frame();
  struct Case {
    const char* what;
    platform::Rect area;
    platform::Rect ring;
  } cases[] = {
      {"the main menu's Training", {0, 500, 640, 600}, {94, 530, 546, 610}},
      {"a text link's band", {0, 645, 370, 699}, {0, 639, 376, 705}},
      {"a sprite without art", {0, 700, 640, 800}, {0, 694, 640, 806}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(focus_ring_box(c.area, frame), c.ring) << c.what;
  }
}

}  // namespace
}  // namespace korvana::common
