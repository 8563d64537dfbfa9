// The INI reader on any bytes: no crash, no undefined behaviour, no hang; the written form reads
// as a whole, is a fixed point of parse-and-write, keeps every value, and stays within a small
// multiple of the input's size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/ini_document.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using korvana::storage::IniDocument;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  IniDocument first;
  (void)first.parse(input);
  const std::string written = first.serialize();
  // Quoting an unknown escape ("\q" becomes "\\q") and the blank line before each header are
  // the only growth.
  check(written.size() <= 2 * size + 2);

  IniDocument second;
  check(second.parse(written));
  check(second.serialize() == written);
  first.for_each_key([&](std::string_view section, std::string_view key, IniDocument::Value v) {
    const auto back = second.find(section, key);
    check(back.has_value() && back->text == v.text);
  });
  return 0;
}
