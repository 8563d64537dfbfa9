#pragma once
// Reads a PROPFIND's multistatus answer with expat (desktop and headless; the web reads it with
// the browser's DOMParser).

#include "sync/multistatus.h"

namespace korvana::dav_xml {

class ExpatMultistatusReader final : public sync::MultistatusReader {
 public:
  platform::Result<std::vector<sync::ListedEntry>> read(std::string_view xml) const override;
};

}  // namespace korvana::dav_xml
