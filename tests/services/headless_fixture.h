#pragma once
// One headless app in-process, started in frame 0, with its transcript captured line by line.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_app.h"

namespace korvana::testing {

class HeadlessFixture {
 public:
  explicit HeadlessFixture(platform::OsKind os = platform::OsKind::Other)
      : app_(options(os), out_) {}

  core::AppContext& ctx() { return app_.app().context(); }
  core::Globals& globals() { return ctx().globals; }
  rt::Runtime& runtime() { return app_.app().runtime(); }
  template <class T>
  T& create() {
    return runtime().create<T>(ctx());
  }

  void frames(long long n) { app_.frames(n); }
  void facebook(std::string_view status) { app_.set_facebook_status(status); }
  void ads(std::string status) { app_.set_ads_status(std::move(status)); }

  // The transcript lines written since the last call, without the main menu's own lines and
  // the announcements.
  std::vector<std::string> take_lines() {
    std::vector<std::string> lines;
    std::istringstream in(out_.str().substr(taken_));
    taken_ = out_.str().size();
    for (std::string line; std::getline(in, line);) {
      bool menu = line.find("start_control") != std::string::npos ||
                  line.find("power-saving") != std::string::npos ||
                  line.find(" announce ") != std::string::npos;
      if (!menu) lines.push_back(line);
    }
    return lines;
  }

  // How many live controllers have this name.
  long alive(std::string_view name) {
    auto live = runtime().live();
    return std::count_if(live.begin(), live.end(),
                         [name](const rt::Controller* c) { return c->name() == name; });
  }

 private:
  static common::Options options(platform::OsKind os) {
    common::Options o;
    // Nothing here writes the save file, and a folder that does not exist reads as empty.
    o.data_dir = "/nonexistent/korvana-services-test";
    o.clock = platform::DateTime{1'700'000'000};
    o.os = os;
    return o;
  }

  std::ostringstream out_;
  headless::HeadlessApp app_;
  std::size_t taken_ = 0;
};

}  // namespace korvana::testing
