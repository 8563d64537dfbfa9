#pragma once
// The files the desktop needs before it draws anything: the two font files and the art.

#include <optional>
#include <ostream>
#include <string>

#include "desktop/art_catalogue.h"

namespace korvana::desktop {

struct Resources {
  ArtCatalogue art;
  FontFiles fonts;
};

// Nothing, after a message naming the missing file on `err`, when a font or an art file is
// missing. A build made with KORVANA_ART_PLACEHOLDERS only warns of missing art and draws
// placeholders in its place.
std::optional<Resources> load_resources(const std::optional<std::string>& assets_dir,
                                        std::ostream& err);

}  // namespace korvana::desktop
