/*
 * Turns the arguments left over from the mode's own options into run options, in one pass from
 * left to right. The first bad argument ends the parse with no options and a message naming it; a
 * repeated option keeps its last value.
 */
#include "program/app_options.h"

#include "common/script/parse_as.h"
#include "text/language.h"

namespace korvana::program {

ParsedOptions parse_options(const std::vector<std::string>& args) {
  common::Options o;
  o.data_dir = common::default_data_dir();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool has_value = i + 1 < args.size();
    // `a` stays bound to the option after `++i` has moved on to its value, so `--seed x` reports
    // "--seed: takes a whole number".
    auto fail = [&](const std::string& why) { return ParsedOptions{std::nullopt, a + ": " + why}; };
    if (a == "--reduced-motion") {
      o.reduced_motion = true;
      continue;
    }
    if (a == "--data-dir" || a == "--settings" || a == "--clock" || a == "--os" || a == "--seed" ||
        a == "--export-dir" || a == "--language") {
      if (!has_value) return fail("needs a value");
      const std::string& v = args[++i];
      if (a == "--data-dir") {
        if (v.empty()) return fail("needs a folder");
        o.data_dir = v;
      } else if (a == "--export-dir") {
        if (v.empty()) return fail("needs a folder");
        o.export_dir = v;
      } else if (a == "--settings") {
        o.settings_file = v;
      } else if (a == "--clock") {
        o.clock = platform::parse_iso_local(v);
        if (!o.clock) return fail("takes a local time such as 2025-02-01T10:00:00");
      } else if (a == "--language") {
        // "system" passes without being looked up because it stands for no language of its own; it
        // is stored as written.
        if (v != "system" && !text::language_of_code(v)) return fail(kLanguageCodes);
        o.language = v;
      } else if (a == "--os") {
        if (v != "ios" && v != "other") return fail("takes ios or other");
        o.os = v == "ios" ? platform::OsKind::Ios : platform::OsKind::Other;
      } else {
        const auto seed = common::parse_as<unsigned long long>(v);
        if (!seed) return fail("takes a whole number");
        o.seed = *seed;
      }
    } else {
      return fail("unknown option");
    }
  }
  return {o, {}};
}

}  // namespace korvana::program
