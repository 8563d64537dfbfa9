/*
 * Checks the fonts, then loads the art, and hands both back as one value.
 */
#include "desktop/resources.h"

namespace korvana::desktop {

std::optional<Resources> load_resources(const std::optional<std::string>& assets_dir,
                                        std::ostream& err) {
  Resources r;
  // The paths are the defaults of a fresh FontFiles. The body returns, so only the first missing
  // font is named.
  for (const std::string& font : missing_files({r.fonts.regular, r.fonts.bold})) {
    err << "korvana: missing font file " << font
        << " (DejaVu Sans, Debian package fonts-dejavu-core)\n";
    return std::nullopt;
  }
  const std::string dir = find_assets_dir(assets_dir);
  auto loaded = ArtCatalogue::load(dir);
  if (!loaded.missing.empty()) {
    // The first file is named and the others counted: with three missing, `more` is 2. With one it
    // is 0 and the count is left out.
    const std::size_t more = loaded.missing.size() - 1;
#ifdef KORVANA_ART_PLACEHOLDERS
    err << "korvana: warning: missing art file " << loaded.missing.front();
    if (more) err << " and " << more << " more";
    err << "; drawing placeholders\n";
#else
    err << "korvana: missing art file " << loaded.missing.front();
    if (more) err << " (and " << more << " more)";
    err << "; give the art folder with --assets DIR\n";
    return std::nullopt;
#endif
  }
  r.art = std::move(loaded.catalogue);
  return r;
}

}  // namespace korvana::desktop
