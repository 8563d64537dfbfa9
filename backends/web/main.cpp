// The web app's entry point. The page has prepared storage before main runs (shell/boot.js);
// main starts the app and its frame loop, and the page's events come back through the exported
// functions below.

#include <emscripten/emscripten.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "text/translate.h"
#include "training/reminder.h"
#include "web/frame_loop.h"
#include "web/web_app.h"

namespace {

korvana::web::WebApp* the_app = nullptr;

}  // namespace

extern "C" {

// A tap at a canvas point, delivered in the next frame.
EMSCRIPTEN_KEEPALIVE void kv_tap(double x, double y) {
  the_app->app().runtime().queue_tap({x, y});
}

// A key from the page: 0 Tab, 1 Shift+Tab, 2 Enter, 3 Space, 4 Escape, 5 Up, 6 Down, 7 Page Up,
// 8 Page Down; delivered in the next frame. Other numbers are ignored.
EMSCRIPTEN_KEEPALIVE void kv_key(int key) {
  if (key >= 0 && key <= static_cast<int>(korvana::rt::Key::PageDown)) {
    the_app->key(static_cast<korvana::rt::Key>(key));
  }
}

// A scroll by dy canvas units (a wheel or a drag), delivered in the next frame.
EMSCRIPTEN_KEEPALIVE void kv_scroll(double dy) { the_app->app().runtime().queue_scroll(dy); }

EMSCRIPTEN_KEEPALIVE void kv_dialog_result(int id, int confirmed, double value) {
  the_app->app().runtime().queue_dialog_result({id, confirmed != 0, value});
}

// The page's answer to pick request `id`: 1 when it wrote the picked file and its name where
// WebDialogs::picked_path and picked_name_path say, 0 when the user picked none.
EMSCRIPTEN_KEEPALIVE void kv_file_picked(int id, int picked) {
  using korvana::web::WebDialogs;
  std::string name;
  if (picked) {
    std::ifstream in(WebDialogs::picked_name_path(id), std::ios::binary);
    std::getline(in, name);
    the_app->dialogs().file_picked(id, name.empty() ? "the chosen file" : name);
  }
  the_app->app().runtime().queue_dialog_result({id, picked != 0, 0});
}

// Field `index` of confirmed form `id`, handed over before the form's answer.
EMSCRIPTEN_KEEPALIVE void kv_form_value(int id, int index, const char* value) {
  the_app->dialogs().form_value(id, index, value != nullptr ? value : "");
}

// The answer to sync's exchange `id`, or why there is none (`failed` a name, not empty): the
// texts were made with malloc and are freed here.
EMSCRIPTEN_KEEPALIVE void kv_http_done(int id, int status, char* etag, char* body, char* failed) {
  std::string etag_text = etag != nullptr ? etag : "";
  std::string body_text = body != nullptr ? body : "";
  std::string failed_text = failed != nullptr ? failed : "";
  std::free(etag);
  std::free(body);
  std::free(failed);
  the_app->app().runtime().post([id, status, etag_text = std::move(etag_text), body_text = std::move(body_text),
                                 failed_text = std::move(failed_text)]() mutable {
    the_app->http().answered(id, status, std::move(etag_text), std::move(body_text), failed_text);
  });
}

// The page is in front again.
EMSCRIPTEN_KEEPALIVE void kv_foreground() { the_app->app().came_to_foreground(); }

EMSCRIPTEN_KEEPALIVE void kv_facebook_answer(int allowed) {
  the_app->facebook().answer(allowed != 0);
}

EMSCRIPTEN_KEEPALIVE void kv_interstitial_closed() { the_app->ads().closed(); }

// The outcome of a mirror of the save folder to IndexedDB: 0 done, 1 over quota, 2 refused.
EMSCRIPTEN_KEEPALIVE void kv_storage_result(int outcome) { the_app->storage_result(outcome); }

// This tab holds the save file now; the page has read it again from IndexedDB.
EMSCRIPTEN_KEEPALIVE void kv_storage_owned() { the_app->take_over(); }

// Another tab took the save file over: this one writes nothing until it takes it back.
EMSCRIPTEN_KEEPALIVE void kv_storage_lost() { the_app->lose(); }

// `english` in the language in force: the page's own words (shell/language.js, kv.tr).
EMSCRIPTEN_KEEPALIVE const char* kv_translate(const char* english) {
  static std::string shown;
  shown = korvana::text::tr(english);
  return shown.c_str();
}

// Of the page's scheduled reminders, due at the `count` times in `times` (doubles, as bytes),
// the one to show at `now`: its index, or -1 when none is due (shell/reminders.js).
EMSCRIPTEN_KEEPALIVE int kv_reminder_to_show(const unsigned char* times, int count, double now) {
  std::vector<double> at(static_cast<std::size_t>(count > 0 ? count : 0));
  if (!at.empty()) std::memcpy(at.data(), times, at.size() * sizeof(double));
  const auto shown = korvana::training::reminder_to_show(at, now);
  return shown ? static_cast<int>(*shown) : -1;
}

// The page is hidden or being closed (`visibilitychange` to hidden, `pagehide`).
EMSCRIPTEN_KEEPALIVE void kv_page_hidden() { the_app->page_hidden(); }

// The live controllers' names, space-separated: what the page's tests check the screen by.
EMSCRIPTEN_KEEPALIVE const char* kv_controllers() {
  static std::string names;
  names.clear();
  for (const korvana::rt::Controller* c : the_app->app().runtime().live()) {
    if (!names.empty()) names += ' ';
    names += c->name();
  }
  return names.c_str();
}

}  // extern "C"

int main() {
  static korvana::web::WebApp app;
  the_app = &app;
  app.app().start();
  korvana::web::run_frame_loop(
      [](void* a) { return static_cast<korvana::web::WebApp*>(a)->frame(); }, &app);
  return 0;
}
