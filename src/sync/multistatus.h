#pragma once
// The answer to a PROPFIND (Depth 1): one entry per resource of the folder. Reading the XML is
// left to an implementation of MultistatusReader: a well-kept XML library on the desktop and in
// headless (dav_xml/), the browser's DOMParser on the web.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace korvana::sync {

struct ListedEntry {
  std::string href;  // as the server wrote it: a path or an absolute address, percent-encoded
  std::string etag;  // the getetag property as sent, empty when none
  bool collection = false;
  std::optional<std::uint64_t> length;  // getcontentlength, in bytes, when the server gave it
};

class MultistatusReader {
 public:
  virtual ~MultistatusReader() = default;
  // The entries of a multistatus document; a failure with a plain message when the text is no
  // WebDAV multistatus.
  virtual platform::Result<std::vector<ListedEntry>> read(std::string_view xml) const = 0;
};

}  // namespace korvana::sync
