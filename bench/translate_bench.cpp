// What looking texts up in the language in force costs: a frame of the record page's texts and
// action names (its busiest screen) in English, where tr() returns its argument, and in German,
// a binary search of the compiled catalogue for each. The German figures need po/de.po built in.

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "text/translate.h"

namespace {

constexpr std::array<std::string_view, 12> kFrameTexts{
    "Record", "Total Number of Reps Done", "Total Number of Training Days", "Next Training Day",
    "Last 35 Training Days", "Reps Done", "Next >>>", "History", "Add to Calendar",
    "Share on Facebook", "Continue", "Next"};

void lookups(benchmark::State& state, korvana::text::Language language) {
  korvana::text::set_language(language);
  for (auto _ : state) {
    for (std::string_view text : kFrameTexts) benchmark::DoNotOptimize(korvana::text::tr(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(kFrameTexts.size()));
  korvana::text::set_language(korvana::text::Language::En);
}

void BM_FrameOfTextsEnglish(benchmark::State& state) { lookups(state, korvana::text::Language::En); }
void BM_FrameOfTextsGerman(benchmark::State& state) { lookups(state, korvana::text::Language::De); }

}  // namespace

BENCHMARK(BM_FrameOfTextsEnglish);
BENCHMARK(BM_FrameOfTextsGerman);
