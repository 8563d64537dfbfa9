// The save file under the app's two hot paths, at 35, 1,000 and 100,000 day records:
// - a record page's frame: open, read 10 "Date" and 10 "Dailytotal" records, close, with the
//   file unchanged;
// - completing a training day: open, write "Day" and one record in "Date" and "Dailytotal",
//   close (which writes the whole file), with the flush to the disk and without it.
// The files lie in $KORVANA_BENCH_DIR, or in the system's temporary folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "storage/ini_file.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "storage/posix_file_system.h"

namespace {

using korvana::platform::Access;
using korvana::platform::FileSystem;
using korvana::platform::FileSystemWrapper;
using korvana::storage::IniFile;
using korvana::storage::posix_file_system;
using korvana::platform::Status;
using korvana::platform::WritableFile;
using korvana::save::day_key;
using korvana::save::SaveFile;
namespace keys = korvana::save::keys;

// The real file system less the flushes to the disk (file and folder sync do nothing).
class NoFlushFileSystem final : public FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;
  Status new_writable_file(const std::string& path, Access access, std::unique_ptr<WritableFile>& out) override {
    std::unique_ptr<WritableFile> real;
    Status s = target().new_writable_file(path, access, real);
    if (s.is_ok()) out = std::make_unique<File>(std::move(real));
    return s;
  }
  Status sync_dir(const std::string&) override { return Status::ok(); }

 private:
  class File final : public WritableFile {
   public:
    explicit File(std::unique_ptr<WritableFile> real) : real_(std::move(real)) {}
    Status append(std::string_view data) override { return real_->append(data); }
    Status sync() override { return Status::ok(); }
    Status close() override { return real_->close(); }

   private:
    std::unique_ptr<WritableFile> real_;
  };
};

class Folder {
 public:
  Folder() {
    const char* base = std::getenv("KORVANA_BENCH_DIR");
    std::string pattern = (base != nullptr ? std::filesystem::path(base)
                                           : std::filesystem::temp_directory_path()) /
                          "korvana-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file() const { return path_ + "/" + std::string(korvana::save::kFileName); }

 private:
  std::string path_;
};

// A save file as the app leaves it after `records` training days.
void write_save_file(const std::string& path, int records) {
  IniFile store(posix_file_system(), path);
  SaveFile save(store);
  write_stamped(save, keys::kProgress, 213, 0);
  write_stamped(save, keys::kFirsttime, 0, 0);
  save.write(keys::kTotal, 90.0 * records);
  write_stamped(save, keys::kNextworkout, 1738404000.5, 0);
  for (int day = 0; day < records; ++day) {
    const std::string key = *day_key(day);
    save.write_date(key, std::to_string(1 + day % 28) + "/" + std::to_string(1 + day % 12) + "/2025");
    save.write_dailytotal(key, 10 + day % 290);
  }
  save.write(keys::kDay, records);
}

void BM_RecordPageFrame(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  Folder folder;
  write_save_file(folder.file(), records);
  IniFile store(posix_file_system(), folder.file());
  store.open();  // the first open of the run reads the file; the frames after it do not
  std::vector<std::string> page;
  for (int i = 1; i <= 10; ++i) page.push_back(*day_key(records - i));

  for (auto _ : state) {
    SaveFile save(store);
    for (const std::string& key : page) {
      benchmark::DoNotOptimize(save.read_date(key));
      benchmark::DoNotOptimize(save.read_dailytotal(key));
    }
  }
}

// Each iteration completes a day as the app does. To keep the file at its size, every iteration
// writes the record under the same key (one past the last) with alternating values, and "Day"
// alternates between two counts; each close writes the whole file, as a new record would.
void write_day_record(benchmark::State& state, FileSystem& fs) {
  const int records = static_cast<int>(state.range(0));
  Folder folder;
  write_save_file(folder.file(), records);
  IniFile store(fs, folder.file());
  store.open();
  const std::string key = *day_key(records);
  bool odd = false;

  for (auto _ : state) {
    odd = !odd;
    SaveFile save(store);
    save.write(keys::kDay, odd ? records + 1 : records);
    save.write_date(key, odd ? "5/3/2025" : "6/3/2025");
    save.write_dailytotal(key, odd ? 30 : 31);
  }
}

void BM_DayRecordWriteLessFlush(benchmark::State& state) {
  NoFlushFileSystem fs(posix_file_system());
  write_day_record(state, fs);
}

void BM_DayRecordWriteWithFlush(benchmark::State& state) {
  write_day_record(state, posix_file_system());
}

BENCHMARK(BM_RecordPageFrame)
    ->Arg(35)->Arg(1000)->Arg(100000)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DayRecordWriteLessFlush)
    ->Arg(35)->Arg(1000)->Arg(100000)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DayRecordWriteWithFlush)
    ->Arg(35)->Arg(1000)->Arg(100000)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
