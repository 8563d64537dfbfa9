#pragma once
// A folder of its own for one benchmark's save file, in $KORVANA_BENCH_DIR or the system's
// temporary folder, removed with everything in it at the end.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvana::bench {

class Folder {
 public:
  Folder() {
    const char* base = std::getenv("KORVANA_BENCH_DIR");
    const std::filesystem::path parent =
        base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::string pattern = parent / "korvana-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace korvana::bench
