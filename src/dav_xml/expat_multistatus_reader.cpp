/*
 * Turns a WebDAV folder listing into sync::ListedEntry values in one pass of expat's callbacks.
 * read() hands a Parse to the parser; on_start tracks the open elements and adds an entry at each
 * response directly under the root, on_text gathers characters, and on_end stores them in the
 * newest entry. Malformed XML or a different root element gives an error status and no list.
 */
#include "dav_xml/expat_multistatus_reader.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include <expat.h>

namespace korvana::dav_xml {
namespace {

using platform::Result;
using platform::Status;

// Element names arrive as "<namespace> <local name>"; every name that matters is in "DAV:".
constexpr std::string_view kDav = "DAV: ";

// State the callbacks share during one read(). entries.back() is the entry being filled and may be
// touched only while in_response is true, as the vector is empty before the first response.
struct Parse {
  std::vector<sync::ListedEntry> entries;
  std::vector<std::string> open;  // local names of the DAV elements open, outermost first
  std::string text;               // of the element being read
  bool root_seen = false;
  bool multistatus = false;
  bool in_response = false;

  bool inside(std::string_view name) const {
    for (const std::string& o : open) {
      if (o == name) return true;
    }
    return false;
  }
};

// An element outside "DAV:" gives an empty name. on_start still pushes it, so the depth stays
// right and on_end has a name to pop.
std::string local_name(const XML_Char* name) {
  const std::string_view n(name);
  return n.starts_with(kDav) ? std::string(n.substr(kDav.size())) : "";
}

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char**) {
  auto& p = *static_cast<Parse*>(data);
  const std::string local = local_name(name);
  if (!p.root_seen) {
    p.root_seen = true;
    p.multistatus = local == "multistatus";
  }
  if (local == "response" && p.open.size() == 1) {
    p.in_response = true;
    p.entries.emplace_back();
  }
  if (p.in_response && local == "collection" && p.inside("resourcetype")) p.entries.back().collection = true;
  p.open.push_back(local);
  p.text.clear();
}

void XMLCALL on_end(void* data, const XML_Char*) {
  auto& p = *static_cast<Parse*>(data);
  const std::string local = p.open.back();
  p.open.pop_back();
  if (!p.in_response) return;
  sync::ListedEntry& e = p.entries.back();
  // Only a direct child of response counts: with href popped, multistatus and response remain,
  // hence 2. An href deeper down, inside a property, is ignored.
  if (local == "href" && p.open.size() == 2) e.href = p.text;
  if (local == "getetag" && p.inside("propstat")) e.etag = p.text;
  if (local == "getcontentlength" && p.inside("propstat")) {
    std::uint64_t n = 0;
    const char* end = p.text.data() + p.text.size();
    // The number must reach the end of the text: "120" gives 120, while "120 B" leaves length as
    // it was.
    if (!p.text.empty() && std::from_chars(p.text.data(), end, n).ptr == end) e.length = n;
  }
  if (local == "response") p.in_response = false;
}

void XMLCALL on_text(void* data, const XML_Char* s, int len) {
  static_cast<Parse*>(data)->text.append(s, static_cast<std::size_t>(len));
}

Status not_multistatus(std::string why) {
  return Status(Status::Code::Other, "The folder's listing is not a WebDAV answer (" + why + ").");
}

}  // namespace

Result<std::vector<sync::ListedEntry>> ExpatMultistatusReader::read(std::string_view xml) const {
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) return not_multistatus("it is too large");
  Parse p;
  XML_Parser parser = XML_ParserCreateNS(nullptr, ' ');
  if (!parser) return not_multistatus("no memory");
  XML_SetUserData(parser, &p);
  XML_SetElementHandler(parser, on_start, on_end);
  XML_SetCharacterDataHandler(parser, on_text);
  // XML_TRUE marks the input as complete, so a listing cut off midway is an error and not a
  // shorter list.
  const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
  const std::string error = ok ? "" : XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  if (!ok) return not_multistatus(error);
  if (!p.multistatus) return not_multistatus("it is no multistatus");
  return std::move(p.entries);
}

}  // namespace korvana::dav_xml
