// korvana: the app's command line. `korvana --headless` runs it with no window on a script.

#include <iostream>
#include <string>
#include <vector>

#include "headless/headless_app.h"

namespace {

constexpr const char* kUsage =
    "usage: korvana --headless [--data-dir DIR] [--clock 2025-02-01T10:00:00] [--os ios|other]\n"
    "                          [--settings FILE] [--seed N] < script\n"
    "       korvana --help | --version\n"
    "The script language is described in docs/headless.md.\n";

}  // namespace

int main(int argc, char** argv) {
  // The program's own name in argv[0] is skipped, so args[0] is the first real argument.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::cout << "korvana " << KORVANA_VERSION << '\n';
    return 0;
  }
  // `--headless` is accepted only as the first argument: `--seed 3 --headless` ends here with
  // status 2. The emptiness test must come first, as args[0] needs an element.
  if (args.empty() || args[0] != "--headless") {
    std::cerr << "korvana: this build has no window; run it as `korvana --headless`.\n" << kUsage;
    return 2;
  }
  // The check above proved args[0] exists, so begin() + 1 is at worst end() and gives an empty
  // list.
  auto parsed = korvana::headless::parse_options({args.begin() + 1, args.end()});
  if (!parsed.options) {
    std::cerr << "korvana: " << parsed.error << '\n' << kUsage;
    return 2;
  }
  // Must run before the first input or output on the standard streams in this run; the branches
  // that print above have already returned.
  std::ios::sync_with_stdio(false);
  return korvana::headless::run_headless(*parsed.options, std::cin, std::cout, std::cerr);
}
