/*
 * Carries the app's platform services over to the page's functions, turning string views into
 * pointer and length pairs and enums into numbers. Most calls are simply forwarded. Dialogs are
 * the exception: each request returns an id at once and its answer arrives later under that id,
 * with picked files and form values held here until the app asks for them.
 */
#include "web/web_services.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/system/openable_address.h"
#include "text/system_language.h"
#include "text/translate.h"
#include "web/page.h"

namespace korvana::web {

namespace {

int length(std::string_view s) { return static_cast<int>(s.size()); }

}  // namespace

void WebSound::play(std::string_view name) { kv_play(name.data(), length(name)); }

bool WebSpeech::available(std::string_view language) {
  return kv_voice_available(language.data(), length(language)) != 0;
}

void WebSpeech::speak(std::string_view text, std::string_view language) {
  kv_speak(text.data(), length(text), language.data(), length(language));
}

// The browser's clock counts milliseconds; the app's times are in seconds.
platform::DateTime WebClock::now() const { return emscripten_date_now() / 1000.0; }

int WebDialogs::open_number_dialog(std::string_view prompt, double default_value) {
  // Number dialogs, questions, file picks and forms draw on this one counter, so an answer's id
  // cannot match a request of another kind.
  ++last_id_;
  kv_number_dialog(last_id_, prompt.data(), length(prompt), default_value);
  return last_id_;
}

void WebDialogs::show_message(std::string_view text) { kv_message(text.data(), length(text)); }

int WebDialogs::ask(std::string_view question, std::string_view cancel, std::string_view confirm) {
  ++last_id_;
  kv_ask(last_id_, question.data(), length(question), cancel.data(), length(cancel), confirm.data(),
         length(confirm));
  return last_id_;
}

int WebDialogs::pick_file() {
  ++last_id_;
  kv_pick_file(last_id_);
  return last_id_;
}

std::optional<platform::Dialogs::PickedFile> WebDialogs::picked_file(int id) const {
  const auto it = picked_.find(id);
  // Nothing is found until the page has reported a file for this id. Reading leaves the entry in
  // place, so it can be asked for again.
  if (it == picked_.end()) return std::nullopt;
  return it->second;
}

int WebDialogs::open_form(std::string_view title, std::string_view note,
                          std::vector<FormField> fields, std::string_view cancel,
                          std::string_view confirm) {
  ++last_id_;
  nlohmann::json request_json{{"title", title}, {"note", note}, {"cancel", cancel}, {"confirm", confirm},
                      {"fields", nlohmann::json::array()}};
  for (const FormField& f : fields) {
    // The kind goes over as the enum's number, so the order of its values must stay in step with
    // the numbers listed for kv_form in page.h.
    request_json["fields"].push_back({{"label", f.label}, {"kind", static_cast<int>(f.kind)}, {"value", f.value}});
  }
  // Replacement keeps a text that is not UTF-8 from stopping the dump.
  const std::string text = request_json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Recorded before the page is called, since form_value() drops any value whose form has no size
  // here.
  form_sizes_[last_id_] = fields.size();
  kv_form(last_id_, text.data(), length(text));
  return last_id_;
}

// Takes one field of a form that is still open. Values for an unknown or already taken form, or
// with an index out of range, are dropped. In a form of three fields, index 1 arriving first gives
// an empty text, the value and an empty text; index 3 is ignored.
void WebDialogs::form_value(int id, int index, std::string value) {
  const auto size = form_sizes_.find(id);
  if (size == form_sizes_.end() || index < 0 || static_cast<std::size_t>(index) >= size->second) return;
  std::vector<std::string>& values = forms_[id];
  // Does nothing after the first value, as the size stays the same; fields the page never sends
  // remain empty.
  values.resize(size->second);
  values[static_cast<std::size_t>(index)] = std::move(value);
}

// Hands the values over once: a second call for the same id finds nothing. A form for which no
// value arrived gives nullopt.
std::optional<std::vector<std::string>> WebDialogs::take_form_values(int id) {
  // Erased even when there are no values, so a cancelled form leaves nothing behind and late
  // values for it are dropped.
  form_sizes_.erase(id);
  const auto it = forms_.find(id);
  if (it == forms_.end()) return std::nullopt;
  std::vector<std::string> values = std::move(it->second);
  forms_.erase(it);
  return values;
}

void WebNotifier::schedule(platform::DateTime at, std::string_view title,
                           std::string_view message, std::string_view data) {
  kv_schedule_reminder(at, title.data(), length(title), message.data(), length(message),
                       data.data(), length(data));
}

void WebNotifier::arm_alarm(platform::DateTime at, std::string_view title,
                            std::string_view message) {
  kv_arm_alarm(at, title.data(), length(title), message.data(), length(message));
}

void WebNotifier::cancel_alarm() { kv_cancel_alarm(); }

void WebNotifier::cancel_all() { kv_cancel_reminders(); }

platform::Status WebBrowser::open_file(std::string_view name, std::string_view contents) {
  kv_offer_file(name.data(), length(name), contents.data(), length(contents));
  // Says only that the text was handed to the page, which returns no result for it.
  return platform::Status::ok();
}

platform::Status WebBrowser::save_files(const std::vector<UserFile>& files,
                                       std::vector<std::string>& kept) {
  kept.clear();
  if (files.empty()) return platform::Status::ok();
  return open_file(files.front().name, files.front().contents);
}

void WebBrowser::open_url(std::string_view url) {
  // An address that fails the check is dropped silently; the caller is not told.
  if (common::openable_address(url)) kv_open_url(url.data(), length(url));
}

// The stand-in's prompt asks in plain words; the permission names are the network's business.
void WebFacebook::login(const std::vector<std::string>& /*permissions*/) {
  // The page's prompt opens only when status_ agrees to the question; otherwise the call does
  // nothing.
  if (status_.ask()) kv_facebook_login();
}

void WebFacebook::graph(std::string_view path, std::string_view method,
                        const platform::GraphFields& fields) {
  // One request is sent as a sequence: path and method first, then a call for each field, then the
  // end. Without fields, the begin and end calls still go out.
  kv_outbox_begin(path.data(), length(path), method.data(), length(method));
  for (const auto& [name, value] : fields) {
    kv_outbox_field(name.data(), length(name), value.data(), length(value));
  }
  kv_outbox_end();
}

void WebAds::init(const platform::AdUnits& units) {
  kv_ads_init(units.banner.data(), length(units.banner), units.interstitial.data(),
              length(units.interstitial));
}

void WebAds::add_banner() { kv_ads_banner(); }

void WebAds::show_interstitial() {
  if (interstitial_.show()) kv_ads_show_interstitial();
}

platform::OsKind WebDevice::os() const {
  return kv_is_ios() ? platform::OsKind::Ios : platform::OsKind::Other;
}

void WebDevice::keep_screen_on(bool on) { kv_keep_screen_on(on ? 1 : 0); }

bool WebDevice::reduced_motion() const { return kv_reduced_motion() != 0; }

// The page receives the enum's number, so reordering ThemeChoice changes what it is told.
void WebDevice::use_theme(platform::ThemeChoice choice) { kv_use_theme(static_cast<int>(choice)); }

// Picks the app's language from the browser's list, trying the tags in the order the browser gives
// them, and returns its code. With no match the answer is English.
std::string WebDevice::browser_language() {
  char buffer[1024];
  const int n = kv_browser_languages(buffer, static_cast<int>(sizeof buffer));
  std::vector<std::string> tags;
  // Only the n bytes reported as written are read. A negative count becomes 0, as it would
  // otherwise turn into a huge length.
  std::string_view rest(buffer, static_cast<std::size_t>(std::max(n, 0)));
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    // For "de-AT,en" the comma is at 5: the first pass takes "de-AT" and leaves "en". The second
    // finds no comma, takes the whole rest and stops.
    tags.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return std::string(text::info(text::first_match(tags).value_or(text::Language::En)).code);
}

void WebDevice::use_language(std::string_view code) { kv_use_language(code.data(), length(code)); }

void WebLog::line(std::string_view text) { kv_log(text.data(), length(text)); }

void WebAnnouncer::announce(std::string_view text) {
  kv_announce(text.data(), static_cast<int>(text.size()));
}

std::size_t WebRandom::below(std::size_t n) {
  // The distribution includes both ends, hence n - 1: for n = 6 it draws 0 to 5. n must be at
  // least 1, because 0 - 1 wraps to the largest size_t.
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_);
}

}  // namespace korvana::web
