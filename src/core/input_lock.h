#pragma once

namespace korvana::core {

// The input lock of a screen: locked from creation, released once its 15-frame countdown has
// fired. While it is locked a tap only plays the click.
struct InputLock {
  enum class State { Locked, Released };
  static constexpr int kFrames = 15;
  static constexpr int kCountdown = 0;  // the countdown id every locked screen uses for it
  State state = State::Locked;
  bool released() const { return state == State::Released; }
};

}  // namespace korvana::core
