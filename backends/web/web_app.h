#pragma once
// The app on the web platform: every service, the save file in the browser's storage, the app.

#include <string>

#include "app/app.h"
#include "common/canvas/keyboard_focus.h"
#include "storage/ini_file.h"
#include "web/kept_stamp_file_system.h"
#include "web/web_canvas.h"
#include "web/web_file_system.h"
#include "web/web_services.h"
#include "web/web_sync.h"

namespace korvana::web {

// Where the page mounts the IndexedDB file system (shell/storage.js).
inline constexpr const char* kDataDir = "/data";

class WebApp {
 public:
  WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Runs one frame of the app and draws it if it changed; returns whether it changed what the
  // page shows (the drawing or the actions).
  bool frame();
  app::App& app() { return app_; }
  WebDialogs& dialogs() { return dialogs_; }
  WebFacebook& facebook() { return facebook_; }
  WebAds& ads() { return ads_; }
  WebHttpClient& http() { return http_; }
  // The page's mirror to IndexedDB succeeded (0), or failed: 1 over quota, 2 refused. Handled on
  // the app loop at the start of the next frame, as a handler.
  void storage_result(int outcome);
  // This tab holds the data again (Use Here) and the page has read the folder from IndexedDB
  // again: the values this tab could not save give way to it, and the app starts over on it.
  void take_over();
  // Another tab took the data over: from now on this one writes nothing, and what it had not
  // yet stored counts as not stored (the strip says so), never as kept.
  void lose();
  // The page is hidden or closed (it may not run again): what a failed write left owed to the
  // save file is written now, which hands the folder to IndexedDB.
  void page_hidden() { app_.quitting(); }
  // A key from the page, delivered in the next frame.
  void key(rt::Key key) { runtime_.queue_key(key); }

 private:
  void mirrored(int outcome);

  rt::Runtime runtime_;
  WebCanvas canvas_;
  WebSound sound_;
  WebSpeech speech_;
  WebClock clock_;
  WebDialogs dialogs_;
  WebNotifier notifier_;
  WebBrowser browser_;
  WebFacebook facebook_;
  WebAds ads_;
  WebDevice device_;
  WebLog log_;
  WebRandom random_;
  WebAnnouncer announcer_;
  KeptStampFileSystem stamps_;
  WebFileSystem fs_;
  storage::IniFile save_;
  WebHttpClient http_;
  WebPasswords passwords_;
  WebMultistatusReader listing_;
  app::App app_;
  // The page sends only Escape: the page's own buttons take the focus (shell/access.js).
  common::KeyboardFocus focus_;
};

}  // namespace korvana::web
