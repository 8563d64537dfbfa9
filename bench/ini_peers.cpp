// The save document beside two other INI readers, on the save file of N training days
// (bench/training_days_file.h) at 1,000 and 100,000 records:
// - peak heap of one parse of the file, as each library's users read a file (the save file
//   through storage::IniFile::open, SimpleIni's LoadFile, inih's ini_parse into an
//   unordered_map, INIReader's constructor), counted by the replaced operator new and delete
//   below, each figure in a fresh process of this program;
// - parse of the text in memory, serialize of the parsed file and a one-key change, in this
//   process: 5 rounds, each timing every figure in turn for at least 0.2 s, and the median.
// The peers are used here only, never by the app. Usage: ini_peers (all figures; the files
// lie in $KORVANA_BENCH_DIR or the system's temporary folder); ini_peers heap READER FILE
// prints one heap figure.

#include <INIReader.h>
// SimpleIni of bytes as they are, without its UTF-8 check (its fastest form), compiled here from
// its header.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <ini.h>
#include <malloc.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "storage/posix_file_system.h"
#include "training_days_file.h"

extern char** environ;

// ---- Heap counting: every operator new and delete of the process ----

namespace {

std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

void* counted(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  live_bytes += malloc_usable_size(p);
  peak_bytes = std::max(peak_bytes, live_bytes);
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  live_bytes -= malloc_usable_size(p);
  std::free(p);
}

void* aligned(std::size_t n, std::align_val_t a) {
  const auto alignment = static_cast<std::size_t>(a);
  return std::aligned_alloc(alignment, (std::max<std::size_t>(n, 1) + alignment - 1) / alignment * alignment);
}

}  // namespace

void* operator new(std::size_t n) { return counted(std::malloc(std::max<std::size_t>(n, 1))); }
void* operator new[](std::size_t n) { return counted(std::malloc(std::max<std::size_t>(n, 1))); }
void* operator new(std::size_t n, std::align_val_t a) { return counted(aligned(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted(aligned(n, a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  void* p = std::malloc(std::max<std::size_t>(n, 1));
  if (p != nullptr) counted(p);
  return p;
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

using Clock = std::chrono::steady_clock;
using korvana::storage::IniDocument;
using Map = std::unordered_map<std::string, std::string>;

constexpr const char* kReaders[] = {"korvana", "simpleini", "inih-map", "inireader"};

int into_map(void* user, const char* section, const char* name, const char* value) {
  std::string key(section);
  key += '\n';
  key += name;
  (*static_cast<Map*>(user))[std::move(key)] = value;
  return 1;
}

// One parse of the file by `reader`, with the result alive at the end; the heap's peak above
// what was in use before, in bytes.
std::size_t heap_of_one_parse(std::string_view reader, const std::string& path) {
  const std::size_t before = live_bytes;
  peak_bytes = live_bytes;
  if (reader == "korvana") {
    korvana::storage::IniFile file(korvana::storage::posix_file_system(), path);
    file.open();
    if (!file.text("Date", "0")) std::abort();
  } else if (reader == "simpleini") {
    CSimpleIniA ini;
    if (ini.LoadFile(path.c_str()) < 0 || ini.GetValue("Date", "0") == nullptr) std::abort();
  } else if (reader == "inih-map") {
    Map map;
    if (ini_parse(path.c_str(), into_map, &map) != 0 || map.count("Date\n0") == 0) std::abort();
  } else if (reader == "inireader") {
    INIReader ini(path);
    if (ini.ParseError() != 0 || ini.Get("Date", "0", "").empty()) std::abort();
  } else {
    std::abort();
  }
  return peak_bytes - before;
}

// The standard output of this program run with `args`, in a fresh process.
std::string run_self(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/proc/self/exe"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> c_args;
  for (std::string& a : argv) c_args.push_back(a.data());
  c_args.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, c_args.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return out;
}

// Seconds per call of `f` in one run of at least 0.2 s.
template <class F>
double seconds_per_call(F&& f) {
  long calls = 0;
  const auto start = Clock::now();
  std::chrono::duration<double> spent{};
  do {
    f();
    ++calls;
    spent = Clock::now() - start;
  } while (spent.count() < 0.2);
  return spent.count() / static_cast<double>(calls);
}

// The median of 5 rounds, each timing every one of `jobs` in turn, so that a change in the
// machine's load falls on all of them alike.
std::vector<double> medians_of_rounds(const std::vector<std::function<void()>>& jobs) {
  std::vector<std::vector<double>> runs(jobs.size());
  for (int round = 0; round < 5; ++round) {
    for (std::size_t j = 0; j < jobs.size(); ++j) runs[j].push_back(seconds_per_call(jobs[j]));
  }
  std::vector<double> medians;
  for (std::vector<double>& r : runs) {
    std::sort(r.begin(), r.end());
    medians.push_back(r[2]);
  }
  return medians;
}

// One parse of `text`, in memory, by `reader`.
std::function<void()> parse_job(std::string_view reader, const std::string& text) {
  if (reader == "korvana") {
    return [&text] {
      IniDocument doc;
      if (!doc.parse(text)) std::abort();
    };
  }
  if (reader == "simpleini") {
    return [&text] {
      CSimpleIniA ini;
      if (ini.LoadData(text.data(), text.size()) < 0) std::abort();
    };
  }
  if (reader == "inih-map") {
    return [&text] {
      Map map;
      if (ini_parse_string(text.c_str(), into_map, &map) != 0) std::abort();
    };
  }
  return [&text] {
    INIReader ini(text.data(), text.size());
    if (ini.ParseError() != 0) std::abort();
  };
}

std::string text_of(std::size_t bytes) {
  std::ostringstream out;
  out.precision(3);
  out << static_cast<double>(bytes) / 1e6 << " MB";
  return out.str();
}

std::string time_text(double seconds) {
  std::ostringstream out;
  out.precision(3);
  if (seconds < 1e-3) {
    out << seconds * 1e6 << " µs";
  } else {
    out << seconds * 1e3 << " ms";
  }
  return out.str();
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int run_all() {
  const char* base = std::getenv("KORVANA_BENCH_DIR");
  std::string folder = (base != nullptr ? std::filesystem::path(base)
                                        : std::filesystem::temp_directory_path()) /
                       "korvana-peers-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  for (const long records : {1000L, 100000L}) {
    const std::string path = folder + "/savedata-" + std::to_string(records) + ".ini";
    korvana::bench::write_training_days(path, records);
    const std::string text = read_whole(path);
    std::printf("== %ld records, %s on disk\n", records, text_of(text.size()).c_str());
    IniDocument doc;
    (void)doc.parse(text);
    CSimpleIniA simple;
    (void)simple.LoadData(text.data(), text.size());
    const std::string key = std::to_string(records / 2);
    int flip = 0;
    std::vector<std::function<void()>> jobs;
    for (const char* reader : kReaders) jobs.push_back(parse_job(reader, text));
    jobs.push_back([&] { (void)doc.serialize(); });
    jobs.push_back([&] {
      std::string out;
      (void)simple.Save(out);
    });
    jobs.push_back([&] { doc.set_number("Dailytotal", key, 100 + (flip ^= 1)); });
    jobs.push_back([&] { simple.SetLongValue("Dailytotal", key.c_str(), 100 + (flip ^= 1)); });
    const std::vector<double> t = medians_of_rounds(jobs);
    std::printf("%-10s %14s %12s\n", "reader", "peak heap", "parse");
    for (std::size_t r = 0; r < std::size(kReaders); ++r) {
      const std::size_t heap = std::stoul(run_self({"heap", kReaders[r], path}));
      std::printf("%-10s %14s %12s\n", kReaders[r], text_of(heap).c_str(), time_text(t[r]).c_str());
    }
    std::printf("serialize: korvana %s, simpleini %s\n", time_text(t[4]).c_str(), time_text(t[5]).c_str());
    std::printf("one-key change: korvana %s, simpleini %s\n", time_text(t[6]).c_str(),
                time_text(t[7]).c_str());
  }
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "heap") {
    std::printf("%zu\n", heap_of_one_parse(argv[2], argv[3]));
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: ini_peers [heap READER FILE]\n");
    return 2;
  }
  return run_all();
}
