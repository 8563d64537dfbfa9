// The save-file accessor on any "savedata.ini": the app reads every key, makes a training day's
// writes and closes; a later start then reads back exactly what the first one held in memory,
// and a file that did not read as a whole is kept, byte for byte, as "savedata.ini.damaged-1".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "support/simulated_disk.h"

namespace {

using korvana::storage::IniDocument;
using korvana::storage::IniFile;
namespace save = korvana::save;

constexpr const char* kPath = "/data/savedata.ini";

void check(bool ok) {
  if (!ok) std::abort();
}

bool same(std::optional<std::string_view> a, std::optional<std::string_view> b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto disk = korvana::testing::SimulatedDisk::with_files({{kPath, input}});

  IniDocument parsed;
  const bool whole = parsed.parse(input);
  struct Key {
    std::string section, key;
  };
  std::vector<Key> keys;
  parsed.for_each_key([&](std::string_view s, std::string_view k, IniDocument::Value) {
    keys.push_back({std::string(s), std::string(k)});
  });

  IniFile store(disk, kPath);
  {
    // One training day's accesses, with whatever the file holds.
    save::SaveFile file(store);
    const double day = file.read(save::keys::kDay);
    const double total = file.read(save::keys::kTotal);
    file.write(save::keys::kTotal, total + 12);
    file.write(save::keys::kDay, day + 1);
    const double next = file.read_stored(save::keys::kNextworkout).value_or(1738404000.5);
    save::write_stamped(file, save::keys::kNextworkout, next + 86400, 0);
    save::write_stamped(file, save::keys::kProgress, file.read(save::keys::kProgress), 0);
    if (const auto k = save::day_key(day)) {
      file.write_date(*k, file.read_date(*k) + "/x");
      file.write_dailytotal(*k, file.read_dailytotal(*k) + 1);
      keys.push_back({"Date", *k});
      keys.push_back({"Dailytotal", *k});
    }
  }
  for (const char* k : {"Day", "Total", "Nextworkout", "Progress"}) keys.push_back({"save1", k});

  IniFile later(disk, kPath);
  later.open();
  for (const Key& k : keys) check(same(store.text(k.section, k.key), later.text(k.section, k.key)));

  // The copy is made before the file is written over; nothing to write, nothing to copy.
  const bool wrote = disk.file(kPath) != input;
  const auto copy = disk.file(std::string(kPath) + ".damaged-1");
  check(copy.has_value() == (!whole && wrote));
  if (copy) check(*copy == input);
  return 0;
}
