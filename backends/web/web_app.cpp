#include "web/web_app.h"

#include "save/keys.h"
#include "storage/posix_file_system.h"
#include "web/page.h"

namespace korvana::web {

WebApp::WebApp()
    : stamps_(storage::posix_file_system(), kDataDir),
      fs_(stamps_, page_storage_mode()),
      save_(fs_, std::string(kDataDir) + "/" + std::string(save::kFileName)),
      http_([this](std::function<void()> task) { runtime_.post(std::move(task)); }),
      app_(runtime_,
           core::Platform{canvas_, sound_,  clock_, dialogs_, notifier_, browser_,  facebook_,
                          ads_,    device_, log_,   random_,  save_,    canvas_,   announcer_,
                          http_,   passwords_, speech_},
           core::Addresses{}, listing_),
      focus_(canvas_) {
  app_.runtime().set_key_handler([this](rt::Key k) { return focus_.key(k); });
  // Without storage, or with another tab holding it, nothing will be kept: the strip says so
  // from the start.
  if (platform::Status none = fs_.unavailable(); !none.is_ok()) save_.write_lost(std::move(none));
}

void WebApp::storage_result(int outcome) {
  runtime_.post([this, outcome] { mirrored(outcome); });
}

void WebApp::mirrored(int outcome) {
  using platform::Status;
  if (outcome == 0) {
    const bool was_failing = !save_.last_write().is_ok();
    fs_.mirror_result(Status::ok());
    // The mirror has caught up: the write it failed is made again now, not at the next retry.
    if (was_failing) {
      save_.open();
      (void)save_.close();  // its outcome is the store's last_write(), which the strip reads
    }
    return;
  }
  Status failed = outcome == 1
                      ? Status(Status::Code::NoSpace, "mirror to IndexedDB: over quota")
                      : Status(Status::Code::PermissionDenied, "mirror to IndexedDB: refused");
  fs_.mirror_result(failed);
  save_.write_lost(std::move(failed));
}

void WebApp::take_over() {
  // At the start of the next frame, as a handler, like every other answer of the page.
  app_.runtime().post([this] {
    fs_.take_over();
    stamps_.forget();
    save_.discard_changes();
    app_.runtime().restart();
  });
}

void WebApp::lose() {
  fs_.lose();  // at once: no write of this tab may reach the storage from now on
  app_.runtime().post([this] { save_.write_lost(fs_.unavailable()); });
}

bool WebApp::frame() {
  canvas_.begin_frame();
  app_.run_frame();
  canvas_.end_frame();
  ads_.advance_frame();
  return canvas_.changed() || canvas_.actions_changed();
}

}  // namespace korvana::web
