/*
 * Checks the arguments of a script line and passes them to the matching HeadlessApp call. The
 * handlers share one signature and return nothing when the line ran, or the text of the problem.
 * Arguments are checked before the app is touched, so a malformed line changes nothing. Handlers
 * read the split words in `args` where spaces do not matter, and the raw text in `rest` where
 * names, paths or values may contain them. The table at the end ties the command words to the
 * handlers.
 */
#include "headless/script_commands.h"

#include <cmath>

#include "common/script/parse_as.h"
#include "headless/headless_app.h"
#include "platform/date_time.h"

namespace korvana::headless {
namespace {

using common::LineProblem;
using common::ScriptLine;

// At 30 frames a second this is about 38 days of app time. The message in frames() spells the
// limit out, so the two must change together.
constexpr long long kMaxFrames = 100'000'000;

// A whole decimal or floating number, the whole text (a leading '+' allowed); nothing otherwise.
std::optional<double> parse_number(std::string_view text) {
  // front() below needs a non-empty text. One '+' is dropped, so "+5" is parsed as "5"; callers
  // that need a finite number test for that themselves.
  if (text.empty()) return std::nullopt;
  return common::parse_as<double>(text.substr(text.front() == '+' ? 1 : 0));
}

// The keys a script can press, by the names it gives them.
std::optional<rt::Key> key_named(std::string_view name) {
  if (name == "Tab") return rt::Key::Tab;
  if (name == "Shift+Tab") return rt::Key::ShiftTab;
  if (name == "Enter") return rt::Key::Enter;
  if (name == "Space") return rt::Key::Space;
  if (name == "Escape") return rt::Key::Escape;
  return std::nullopt;
}

// The keys that scroll, which the `scroll` line presses by these names.
std::optional<rt::Key> scroll_key_named(std::string_view name) {
  // Kept apart from key_named(), so `scroll Down` works while `key Down` is refused.
  if (name == "Up") return rt::Key::Up;
  if (name == "Down") return rt::Key::Down;
  if (name == "PageUp") return rt::Key::PageUp;
  if (name == "PageDown") return rt::Key::PageDown;
  return std::nullopt;
}

// One word, or words in double quotes: `Training`, `"Start Today"`.
std::optional<std::string_view> action_name(std::string_view text) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    std::string_view inner = text.substr(1, text.size() - 2);
    if (inner.empty() || inner.find('"') != std::string_view::npos) return std::nullopt;
    return inner;
  }
  // Bare words with a space are refused, so `Start Today` needs its quotes. With the checks above,
  // a returned name is never empty; it is a view into `text` and lives no longer than that text.
  if (text.empty() || text.find_first_of(" \t\"") != std::string_view::npos) return std::nullopt;
  return text;
}

// The one argument of a line that takes one; nothing otherwise.
std::optional<std::string_view> only_arg(const ScriptLine& l) {
  if (l.args.size() != 1) return std::nullopt;
  return l.args[0];
}

LineProblem frames(const ScriptLine& l, HeadlessApp& app) {
  const auto arg = only_arg(l);
  // A missing argument and one that is not a whole number both become -1, so the range test below
  // refuses them along with real negatives.
  const long long n = arg ? common::parse_as<long long>(*arg).value_or(-1) : -1;
  if (n < 0 || n > kMaxFrames) return "frames takes a whole number from 0 to 100000000";
  app.frames(n);
  return std::nullopt;
}

LineProblem tap(const ScriptLine& l, HeadlessApp& app) {
  // The count is tested before indexing, so too few or too many words end in the same message as a
  // bad number.
  auto x = l.args.size() == 2 ? parse_number(l.args[0]) : std::nullopt;
  auto y = l.args.size() == 2 ? parse_number(l.args[1]) : std::nullopt;
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return "tap takes X Y";
  app.tap(*x, *y);
  return std::nullopt;
}

LineProblem scroll(const ScriptLine& l, HeadlessApp& app) {
  const auto arg = only_arg(l);
  // Key names are tried first; a word that is not one, such as 40, falls through to be read as a
  // distance.
  if (auto key = arg ? scroll_key_named(*arg) : std::nullopt) {
    app.key(*key);
    return std::nullopt;
  }
  auto dy = arg ? parse_number(*arg) : std::nullopt;
  if (!dy || !std::isfinite(*dy)) {
    return "scroll takes DY in canvas units, or Up, Down, PageUp or PageDown";
  }
  app.scroll(*dy);
  return std::nullopt;
}

LineProblem dialog(const ScriptLine& l, HeadlessApp& app) {
  // A copy, so that the trailing id can be taken off and the forms below can test exact word
  // counts: `ok 5 id=2` leaves the words ok and 5, with id 2.
  std::vector<std::string_view> w = l.args;
  std::optional<int> id;
  // At least two words are required, so `dialog id=2` alone is not stripped and gets the usage
  // message.
  if (w.size() >= 2 && w.back().starts_with("id=")) {
    id = common::parse_as<int>(w.back().substr(3));
    if (!id) return "bad dialog id";
    w.pop_back();
  }
  if (w.size() == 2 && w[0] == "ok") {
    auto n = parse_number(w[1]);
    if (!n) return "dialog ok takes a number";
    app.answer_dialog(true, *n, id);
    return std::nullopt;
  }
  if (w.size() == 1 && w[0] == "cancel") {
    app.answer_dialog(false, 0, id);
    return std::nullopt;
  }
  if (!w.empty() && w[0] == "choose") {
    // The button's words after "choose", in double quotes when they have spaces.
    std::string_view words = l.rest.substr(l.rest.find("choose") + 6);
    // Searches from the end, so an "id=" inside the button's own words survives: `"Start Today"
    // id=4` is cut just before id=4, and the loops below trim the space left over.
    if (id) words = words.substr(0, words.rfind("id="));
    while (!words.empty() && (words.front() == ' ' || words.front() == '\t')) words.remove_prefix(1);
    while (!words.empty() && (words.back() == ' ' || words.back() == '\t')) words.remove_suffix(1);
    const auto button = action_name(words);
    // A missing or badly quoted button falls through to the usage message; a button the app does
    // not accept is reported by choose() itself.
    if (button && !button->empty()) return app.choose(*button, id);
  }
  return "dialog takes `ok N`, `cancel` or `choose BUTTON`, optionally followed by id=K";
}

LineProblem pick(const ScriptLine& l, HeadlessApp& app) {
  if (l.rest.empty()) return "pick takes FILE, or cancel";
  // The whole rest of the line is the path, so spaces need no quotes. The exact text `cancel` is
  // taken as no choice.
  app.pick(l.rest == "cancel" ? std::nullopt : std::optional<std::string>(l.rest));
  return std::nullopt;
}

LineProblem clock(const ScriptLine& l, HeadlessApp& app) {
  const auto arg = only_arg(l);
  auto t = arg ? platform::parse_iso_local(*arg) : std::nullopt;
  if (!t) return "clock takes a local time such as 2025-02-01T10:00:00";
  app.set_clock(*t);
  return std::nullopt;
}

LineProblem facebook(const ScriptLine& l, HeadlessApp& app) {
  // No text is refused here: an unknown or missing word reaches HeadlessFacebook::set_status(),
  // which reads it as Pending.
  app.set_facebook_status(l.rest);
  return std::nullopt;
}

LineProblem ads(const ScriptLine& l, HeadlessApp& app) {
  app.set_ads_status(std::string(l.rest));
  return std::nullopt;
}

LineProblem press(const ScriptLine& l, HeadlessApp& app) {
  auto name = action_name(l.rest);
  if (!name) return "press takes an action's name, in double quotes when it has spaces";
  return app.press(*name);
}

// form "User name" anna: the label as press takes a name, then the value to its end.
LineProblem form(const ScriptLine& l, HeadlessApp& app) {
  const std::string_view after = l.rest;
  std::string_view label_part = after;
  std::string_view value;
  if (after.starts_with('"')) {
    // The label ends at the first quote after the opening one, so the value may contain quotes. In
    // `"User name" anna` that quote is at index 10, the label is the first 11 characters and the
    // value starts as " anna".
    const std::size_t close = after.find('"', 1);
    if (close == std::string_view::npos) return "form takes \"LABEL\" VALUE";
    label_part = after.substr(0, close + 1);
    value = after.substr(close + 1);
  } else {
    const std::size_t space = after.find(' ');
    // With no space at all, substr() up to npos takes the whole text as the label, and the value
    // is empty.
    label_part = after.substr(0, space);
    value = space == std::string_view::npos ? std::string_view() : after.substr(space);
  }
  auto label = action_name(label_part);
  if (!label || label->empty()) return "form takes \"LABEL\" VALUE";
  // Just the one separating space is dropped; further leading spaces belong to the value.
  if (value.starts_with(' ')) value.remove_prefix(1);
  return app.fill(*label, std::string(value));
}

LineProblem sync(const ScriptLine& l, HeadlessApp& app) {
  if (l.rest != "wait") return "unknown command";
  app.wait_for_sync();
  return std::nullopt;
}

LineProblem key(const ScriptLine& l, HeadlessApp& app) {
  const auto arg = only_arg(l);
  auto k = arg ? key_named(*arg) : std::nullopt;
  if (!k) return "key takes Tab, Shift+Tab, Enter, Space or Escape";
  app.key(*k);
  return std::nullopt;
}

LineProblem screen(const ScriptLine& l, HeadlessApp& app) {
  if (!l.args.empty()) return "unknown command";
  app.print_screen();
  return std::nullopt;
}

LineProblem save(const ScriptLine& l, HeadlessApp& app) {
  if (!l.args.empty()) return "unknown command";
  app.print_save();
  return std::nullopt;
}

// A handler is reached through its entry here, so a new command needs a line in this table as well
// as its function.
constexpr common::ScriptCommand<HeadlessApp> kCommands[] = {
    {"frames", frames}, {"tap", tap},     {"scroll", scroll},     {"dialog", dialog},
    {"pick", pick},     {"clock", clock}, {"facebook", facebook}, {"ads", ads},
    {"press", press},   {"key", key},     {"screen", screen},     {"save", save},
    {"form", form},     {"sync", sync},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const common::ScriptCommand<HeadlessApp>> script_commands() { return kCommands; }

}  // namespace korvana::headless
