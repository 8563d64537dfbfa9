#pragma once
// The options of a run on the program's command line, after its mode option: --data-dir,
// --settings, --export-dir, --clock, --os, --seed, --reduced-motion and --language.

#include <optional>
#include <string>
#include <vector>

#include "common/system/run_options.h"

namespace korvana::program {

struct ParsedOptions {
  std::optional<common::Options> options;  // nothing when the arguments are malformed
  std::string error;
};

// What --language takes, as its error message says it.
inline constexpr const char* kLanguageCodes = "takes system, en, de, fr, es, it, pt-BR or pl";

// Parses the arguments after the mode option.
ParsedOptions parse_options(const std::vector<std::string>& args);

}  // namespace korvana::program
