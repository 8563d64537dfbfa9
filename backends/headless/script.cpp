/*
 * Parses one script line into a Command value, or an error message, without running anything.
 * parse_script_line trims the line, splits it into words and tests the first word against each
 * verb in turn. Verbs with fixed arguments use the word list, while those that take free text use
 * the rest of the line with its inner spacing kept. Commands own copies of their strings, so a
 * result may outlive the line.
 */
#include "headless/script.h"

#include <cmath>
#include <vector>

namespace korvana::headless {
namespace {

constexpr long long kMaxFrames = 100'000'000;

std::string_view trim(std::string_view s) {
  // The carriage return is trimmed too, so a line with Windows line endings parses like any other.
  auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The words are views into `s` and are valid only as long as its text. Runs of blanks count as one
// separator, so no word is empty.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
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
  if (name == "Up") return rt::Key::Up;
  if (name == "Down") return rt::Key::Down;
  if (name == "PageUp") return rt::Key::PageUp;
  if (name == "PageDown") return rt::Key::PageDown;
  return std::nullopt;
}

// One word, or words in double quotes: `Training`, `"Start Today"`.
std::optional<std::string_view> action_name(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    std::string_view inner = text.substr(1, text.size() - 2);
    // An empty name `""` and a quote inside the quotes are both refused; there is no escape for a
    // quote.
    if (inner.empty() || inner.find('"') != std::string_view::npos) return std::nullopt;
    return inner;
  }
  if (text.empty() || text.find_first_of(" \t\"") != std::string_view::npos) return std::nullopt;
  return text;
}

ParsedLine error(std::string message) { return {std::nullopt, std::move(message)}; }
ParsedLine ok(Command c) { return {std::move(c), {}}; }

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // One leading '+' is dropped before parsing, so `+2.5` is read as `2.5`.
  return common::parse_as<double>(text.substr(text.front() == '+' ? 1 : 0));
}

ParsedLine parse_script_line(std::string_view raw) {
  std::string_view line = trim(raw);
  // Neither a command nor an error is set for these lines. Returning here also guarantees at least
  // one word, which w[0] below relies on.
  if (line.empty() || line.front() == '#') return {};
  auto w = words(line);
  std::string_view verb = w[0];
  std::string_view rest = trim(line.substr(verb.size()));

  if (verb == "frames") {
    // A wrong word count and an unreadable number both become -1, so the single range check below
    // rejects them along with negative counts.
    const long long n = w.size() == 2 ? common::parse_as<long long>(w[1]).value_or(-1) : -1;
    if (n < 0 || n > kMaxFrames) return error("frames takes a whole number from 0 to 100000000");
    return ok(RunFrames{n});
  }
  if (verb == "tap") {
    auto x = w.size() == 3 ? parse_number(w[1]) : std::nullopt;
    auto y = w.size() == 3 ? parse_number(w[2]) : std::nullopt;
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return error("tap takes X Y");
    return ok(Tap{*x, *y});
  }
  if (verb == "scroll") {
    // Key names are tried before numbers. `scroll Down` yields the same PressKey command that the
    // `key` verb yields for its own keys.
    if (auto key = w.size() == 2 ? scroll_key_named(w[1]) : std::nullopt) return ok(PressKey{*key});
    auto dy = w.size() == 2 ? parse_number(w[1]) : std::nullopt;
    if (!dy || !std::isfinite(*dy)) {
      return error("scroll takes DY in canvas units, or Up, Down, PageUp or PageDown");
    }
    return ok(Scroll{*dy});
  }
  if (verb == "dialog") {
    std::optional<int> id;
    // The optional id is taken off first, so the patterns below see the same words with or without
    // it: `dialog ok 5 id=3` becomes `dialog ok 5` with id 3. An absent id stays empty, which
    // means the dialog opened last.
    if (w.size() >= 3 && w.back().starts_with("id=")) {
      id = common::parse_as<int>(w.back().substr(3));
      if (!id) return error("bad dialog id");
      w.pop_back();
    }
    if (w.size() == 3 && w[1] == "ok") {
      auto n = parse_number(w[2]);
      if (!n) return error("dialog ok takes a number");
      return ok(DialogAnswer{true, *n, id});
    }
    // The value 0 only fills the field; a cancelled answer carries no number.
    if (w.size() == 2 && w[1] == "cancel") return ok(DialogAnswer{false, 0, id});
    if (w.size() == 3 && w[1] == "choose") return ok(DialogChoice{std::string(w[2]), id});
    return error("dialog takes `ok N`, `cancel` or `choose BUTTON`, optionally followed by id=K");
  }
  if (verb == "form") {
    // form "User name" anna: the label as press takes a name, then the value to its end.
    const std::string_view after = rest;
    std::string_view label_part = after;
    std::string_view value;
    // For `"User name" anna` the closing quote is at index 10. The label part is the first 11
    // characters, quotes included, since action_name strips them; the value starts as ` anna`.
    if (after.starts_with('"')) {
      const std::size_t close = after.find('"', 1);
      if (close == std::string_view::npos) return error("form takes \"LABEL\" VALUE");
      label_part = after.substr(0, close + 1);
      value = after.substr(close + 1);
    } else {
      const std::size_t space = after.find(' ');
      // Without a space, substr(0, npos) takes the whole text as the label and the value is empty,
      // so `form Name` clears or leaves blank that field's text.
      label_part = after.substr(0, space);
      value = space == std::string_view::npos ? std::string_view() : after.substr(space);
    }
    auto label = action_name(label_part);
    if (!label || label->empty()) return error("form takes \"LABEL\" VALUE");
    // Only the one separating space is removed; further leading spaces belong to the value.
    // Trailing blanks went when `rest` was trimmed.
    if (value.starts_with(' ')) value.remove_prefix(1);
    return ok(FillField{std::string(*label), std::string(value)});
  }
  if (verb == "sync" && rest == "wait") return ok(WaitForSync{});
  if (verb == "pick") {
    if (rest.empty()) return error("pick takes FILE, or cancel");
    // The bare word is reserved, so a file called `cancel` has to be written with a path, such as
    // `./cancel`.
    if (rest == "cancel") return ok(PickFile{std::nullopt});
    return ok(PickFile{std::string(rest)});
  }
  if (verb == "clock") {
    auto t = w.size() == 2 ? platform::parse_iso_local(w[1]) : std::nullopt;
    if (!t) return error("clock takes a local time such as 2025-02-01T10:00:00");
    return ok(SetClock{*t});
  }
  // The status is passed on unchecked and may be empty, as the rest of the line is taken whole.
  if (verb == "facebook") return ok(SetFacebookStatus{std::string(rest)});
  if (verb == "ads") return ok(SetAdsStatus{std::string(rest)});
  if (verb == "press") {
    auto name = action_name(rest);
    if (!name) return error("press takes an action's name, in double quotes when it has spaces");
    return ok(Press{std::string(*name)});
  }
  if (verb == "key") {
    auto key = w.size() == 2 ? key_named(w[1]) : std::nullopt;
    if (!key) return error("key takes Tab, Shift+Tab, Enter, Space or Escape");
    return ok(PressKey{*key});
  }
  // With extra words these two verbs fall through to the unknown-command error, as does `sync`
  // followed by something other than `wait`.
  if (verb == "screen" && w.size() == 1) return ok(PrintScreen{});
  if (verb == "save" && w.size() == 1) return ok(PrintSave{});
  return error("unknown command");
}

}  // namespace korvana::headless
