// The sync device-file reader on any bytes: it never crashes, a refusal always says why, and
// what it accepts writes out as a file that reads back as the same state.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sync/device_file.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto state = korvana::sync::read_device_file(text);
  if (!state) {
    check(!state.message().empty());
    return 0;
  }
  const std::string written = korvana::sync::write_device_file(*state);
  const auto back = korvana::sync::read_device_file(written);
  check(back.is_ok() && *back == *state);
  check(korvana::sync::write_device_file(*back) == written);
  return 0;
}
