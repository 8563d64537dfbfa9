#include "web/web_app.h"

#include "save/keys.h"

namespace korvana::web {

WebApp::WebApp()
    : fs_(platform::posix_file_system(), page_storage_mode()),
      save_(fs_, std::string(kDataDir) + "/" + std::string(save::kFileName)),
      app_(core::Services{canvas_, sound_, clock_, dialogs_, notifier_, browser_, facebook_,
                           ads_, device_, log_, random_, save_},
           core::Settings{}) {}

void WebApp::frame() {
  canvas_.begin_frame();
  app_.runtime().run_frame();
  canvas_.end_frame();
  ads_.advance_frame();
}

}  // namespace korvana::web
