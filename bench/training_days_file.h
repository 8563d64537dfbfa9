#pragma once
// A save file holding `days` training days, each with its date and its repetitions, as the
// record pages and the history screen read it.

#include <fstream>
#include <string>

namespace korvana::bench {

inline void write_training_days(const std::string& path, long days) {
  std::string dates = "[Date]\n", totals = "[Dailytotal]\n";
  for (long k = 0; k < days; ++k) {
    const std::string key = std::to_string(k);
    dates += key + "=\"" + std::to_string(k % 28 + 1) + "/" + std::to_string(k / 28 % 12 + 1) +
             "/" + std::to_string(2025 + k / 336) + "\"\n";
    totals += key + "=" + std::to_string(10 + k % 290) + "\n";
  }
  std::ofstream(path, std::ios::binary) << "[save1]\nProgress=213\nTotal=" << days * 100
                                        << "\nDay=" << days << "\nFirsttime=0\n\n"
                                        << dates << "\n" << totals;
}

}  // namespace korvana::bench
