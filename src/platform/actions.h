#pragma once
// What a screen offers, published each frame beside its drawing: one action per control, named
// by the words on it, so that keyboards, scripts and screen readers can use the screen.

#include <string_view>

#include "platform/rect.h"

namespace korvana::platform {

// Locked: the screen's input lock holds it, so a tap on it only clicks for now.
enum class ActionState { Ready, Locked };
// Back: the screen's way back, which Escape activates.
enum class ActionRole { Plain, Back };
// Chosen, Unchosen: one of a set of alternatives (the settings' difficulty and level buttons),
// marked as the one in force or not; None: a plain control.
enum class ActionChoice { None, Chosen, Unchosen };

struct Action {
  std::string_view name;  // the words the user sees on the control, in the language in force
  Rect area;              // where a tap activates it
  ActionState state = ActionState::Ready;
  ActionRole role = ActionRole::Plain;
  long long screen = 0;   // the same for every frame of one screen, new for each screen opened
  std::string_view english;  // `name` in English, by which scripts may name it too
  ActionChoice choice = ActionChoice::None;
};

class Actions {
 public:
  virtual ~Actions() = default;
  // One of this frame's actions, between the canvas's begin_frame and end_frame.
  virtual void action(const Action& action) = 0;
};

// Says what a screen reader should speak: a screen that opens and its point, a change of state.
class Announcer {
 public:
  virtual ~Announcer() = default;
  virtual void announce(std::string_view text) = 0;
};

}  // namespace korvana::platform
