#pragma once
// The composition root: which controller each room starts with, and one App built from the
// services a backend supplies.

#include "frame/context.h"
#include "runtime/runtime.h"

namespace korvana::app {

class App {
 public:
  App(const frame::Services& services, frame::Settings settings);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Enters rm_start (frame 0).
  void start() { runtime_.start(); }
  rt::Runtime& runtime() { return runtime_; }
  frame::AppContext& context() { return ctx_; }

 private:
  static std::vector<rt::RoomSpec> rooms(App& app);

  rt::Runtime runtime_;
  frame::AppContext ctx_;
};

}  // namespace korvana::app
