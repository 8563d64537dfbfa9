#pragma once
// The page's side of the web backend: functions of shell/library_korvana.js, which forward to
// the page's scripts. Texts go as a pointer and a byte length (UTF-8, not NUL-terminated).

extern "C" {
// Storage: 0 persistent, 1 read-only (another tab took it over, kv_storage_lost; kv_storage_owned
// when this tab takes it back), 2 memory only, 3 read-only for good (no Web Locks to tell whether another tab writes).
int kv_storage_mode();
// Mirrors the file system to IndexedDB (coalesced with a mirror already under way); the page
// reports the outcome through kv_storage_result. The first call also asks the browser to keep
// the storage under pressure.
void kv_persist();

// One frame's drawing, sent only when it differs from the one on screen.
void kv_frame_begin();
// A text's lines as the canvas fitted them (CR LF between lines), at `size`, `leading` apart, in
// bold (1) or regular (0).
void kv_text(int bold, double x, double y, int align, int colour, const char* lines, int len,
             double size, double leading);
// A sprite, and its button's words fitted (common/text_fit.h): lines separated by CR LF at
// `size`, `leading` apart, centred on label_x, the first line's top at label_top; no lines for
// a sprite without words.
void kv_image(const char* name, int len, int frame, double x, double y, const char* lines,
              int lines_len, double size, double leading, double label_x, double label_top);
// colour: 0 body text, 1 text on a face, 2 accent.
void kv_rect(double x, double y, double w, double h, int colour);
void kv_frame_end();
// The screen's actions in reading order, sent only when they differ from the ones sent before:
// each with its name, rectangle in canvas units, ready (1) or locked (0), whether it is the
// screen's way back (1), whether it is one of a set of alternatives (1 the one chosen, 2 another,
// 0 a plain control), and the outer edge of the focus ring the page draws around it while it
// has the keyboard focus. `screen` changes when a new screen opens.
void kv_actions_begin(double screen);
void kv_action(const char* name, int len, double x0, double y0, double x1, double y1, double ring_x0,
               double ring_y0, double ring_x1, double ring_y1, int ready, int back, int choice);
void kv_actions_end();
// Something a screen reader should say.
void kv_announce(const char* text, int len);
// Frames the loop ran late, for the page's frame statistics.
void kv_frames_dropped(int count);
// Calls kv_frame_due with the page's clock (performance.now) every `ms` milliseconds, until
// kv_stop_repeating is given the number it returned.
int kv_repeat(double ms);
void kv_stop_repeating(int id);

void kv_play(const char* name, int len);
// The voice coach (shell/speech.js): whether the page has a voice of the language, and a cue.
int kv_voice_available(const char* language, int len);
void kv_speak(const char* text, int len, const char* language, int language_len);
void kv_number_dialog(int id, const char* prompt, int len, double default_value);
void kv_message(const char* text, int len);
// A question with two buttons; the answer comes back through kv_dialog_result.
void kv_ask(int id, const char* text, int len, const char* cancel, int cancel_len,
            const char* confirm, int confirm_len);
// A form: `json` is {"title", "note", "cancel", "confirm", "fields": [{"label", "kind",
// "value"}]},
// kind 0 text, 1 address, 2 password. A confirmed form's values come back through kv_form_value,
// then the answer through kv_dialog_result.
void kv_form(int id, const char* json, int len);
// Sync's exchange `id`: `json` is {"method", "url", "headers": [[name, value]], "body",
// "user", "password"}. The page answers through kv_http_done.
void kv_http(int id, const char* json, int len);
// What the browser's URL parser finds in an address, as JSON {"scheme", "host", "user"} (user:
// whether the address holds a user name or password) made with malloc, or null when it is no
// absolute address.
char* kv_url_parts(const char* url, int len);
// The page's origin ("https://korvana.example"), made with malloc.
char* kv_page_origin();
// The folder's password by its key; a text made with malloc, which the caller frees, or null.
char* kv_password_find(const char* key, int len);
// 1 when the page kept it.
int kv_password_keep(const char* key, int key_len, const char* password, int password_len);
void kv_password_forget(const char* key, int len);
// A PROPFIND answer's entries as JSON [{"href", "etag", "collection"}] made with malloc, or
// null when the text is no WebDAV multistatus.
char* kv_multistatus(const char* xml, int len);
// Opens the page's file picker; the page answers through kv_file_picked.
void kv_pick_file(int id);
void kv_schedule_reminder(double at, const char* title, int title_len, const char* message,
                          int message_len, const char* data, int data_len);
// The rest's alarm: a notification at `at` (seconds since 1970) if the page is hidden then.
void kv_arm_alarm(double at, const char* title, int title_len, const char* message,
                  int message_len);
void kv_cancel_alarm();
void kv_cancel_reminders();
void kv_open_url(const char* url, int len);
void kv_offer_file(const char* name, int name_len, const char* text, int text_len);

// The stand-ins for the social network and the ads service.
void kv_facebook_login();
void kv_outbox_begin(const char* path, int path_len, const char* method, int method_len);
void kv_outbox_field(const char* name, int name_len, const char* value, int value_len);
void kv_outbox_end();
void kv_ads_init(const char* banner, int banner_len, const char* interstitial, int inter_len);
void kv_ads_banner();
void kv_ads_show_interstitial();

int kv_is_ios();
// 1: hold the screen wake lock (and take it again whenever the page is shown); 0: let it go.
void kv_keep_screen_on(int on);
int kv_reduced_motion();
void kv_use_theme(int choice);
// The browser's languages (navigator.languages) joined by commas, into `out` (at most size - 1
// bytes and a NUL); returns the bytes written before the NUL.
int kv_browser_languages(char* out, int size);
// The app speaks the language of this code from now on: the page marks itself and renames its
// own words.
void kv_use_language(const char* code, int len);
void kv_log(const char* text, int len);
}
