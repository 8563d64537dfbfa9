#pragma once
// The composition root: which controller each room starts with, and one App built from the
// services a backend supplies.

#include "core/context.h"
#include "runtime/runtime.h"

namespace korvana::app {

class App {
 public:
  App(const core::Services& services, core::Settings settings);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Enters rm_start (frame 0).
  void start() { runtime_.start(); }
  rt::Runtime& runtime() { return runtime_; }
  core::AppContext& context() { return ctx_; }

 private:
  static std::vector<rt::RoomSpec> rooms(App& app);

  rt::Runtime runtime_;
  core::AppContext ctx_;
};

}  // namespace korvana::app
