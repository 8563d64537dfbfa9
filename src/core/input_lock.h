#pragma once

namespace korvana::core {

// The input-lock flag of a screen: 0 from creation, 1 once its 15-frame countdown has fired.
// While it is 0 a tap only plays the click.
struct InputLock {
  static constexpr int kFrames = 15;
  static constexpr int kCountdown = 0;  // the countdown id every locked screen uses for it
  int flag = 0;
  bool released() const { return flag == 1; }
};

}  // namespace korvana::core
