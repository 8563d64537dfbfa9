// Prints each compiled catalogue's plural rule for n from 0 to 100,000 as runs: a line
// "NAME N FORM" wherever the form differs from the one for N - 1 (and for N = 0), so that
// tests/text/check_catalogues.py can compare it with gettext's own reading of the catalogue.

#include <cstdint>
#include <iostream>

#include "text/catalogue.h"

int main() {
  using namespace korvana::text;
  for (const LanguageInfo& l : kLanguages) {
    const Catalogue* c = catalogue_of(l.language);
    if (!c) continue;
    int last = -1;
    for (std::uint64_t n = 0; n <= 100'000; ++n) {
      const int form = c->plural(n);
      if (form != last) std::cout << l.catalogue << ' ' << n << ' ' << form << '\n';
      last = form;
    }
  }
  return 0;
}
