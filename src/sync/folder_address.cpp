/*
 * Takes addresses apart by searching for their marks, without a full URL parser. To match a
 * server's href against the folder, both paths are cut before the query, percent-decoded and
 * stripped of trailing slashes, so that different spellings of one path compare equal.
 */
#include "sync/folder_address.h"

#include "sync/device_file.h"

namespace korvana::sync {
namespace {

// "scheme://host[:port]" of an absolute address; empty for a path.
std::string_view origin_of(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  // Starts after the three characters of the scheme mark, whose own slashes would otherwise be
  // found.
  const std::size_t path = url.find('/', scheme + 3);
  return url.substr(0, path == std::string_view::npos ? url.size() : path);
}

std::string_view path_of(std::string_view url) {
  const std::string_view origin = origin_of(url);
  std::string_view path = url.substr(origin.size());
  // Cut before decoding, so that an encoded %3F or %23 stays part of a name.
  const std::size_t end = path.find_first_of("?#");
  if (end != std::string_view::npos) path = path.substr(0, end);
  return path.empty() ? "/" : path;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in a single pass: %41 gives A, as 4 * 16 + 1 is 65. A '%' without two hex digits after
// it, as in %4 or %zz, is kept as it stands.
std::string percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string sync_folder_url(std::string_view user_folder) {
  std::string url(user_folder);
  if (url.empty() || url.back() != '/') url += '/';
  return url + "Korvana/";
}

std::optional<std::string> name_in_folder(std::string_view folder_url, std::string_view href) {
  const std::string_view href_origin = origin_of(href);
  // An href that is only a path has no origin and is taken to be on the folder's host.
  if (!href_origin.empty() && href_origin != origin_of(folder_url)) return std::nullopt;
  const std::string folder = without_trailing_slashes(percent_decoded(path_of(folder_url)));
  const std::string path = without_trailing_slashes(percent_decoded(path_of(href)));
  // With the folder /dav/Korvana, /dav/Korvana/a.json goes on, while /dav/Korvana2/a fails the
  // slash test. The size test comes first, so the index stays in range and the folder itself gives
  // nothing.
  if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
      path[folder.size()] != '/') {
    return std::nullopt;
  }
  const std::string name = path.substr(folder.size() + 1);
  if (name.find('/') != std::string::npos) return std::nullopt;
  return name;
}

std::string shown_address(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const std::size_t host = scheme + 3;
  const std::size_t end = url.find_first_of("/?#", host);
  // Looks only before the path, query or fragment, so an '@' there is left alone. The last one
  // counts, so a password that holds '@' is removed whole.
  const std::size_t at = url.substr(0, end).rfind('@');
  if (at == std::string_view::npos || at < host) return std::string(url);
  return std::string(url.substr(0, host)) + std::string(url.substr(at + 1));
}

std::optional<std::string> device_of_file_name(std::string_view name) {
  constexpr std::string_view kSuffix = ".json";
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
  const std::string_view id = name.substr(0, name.size() - kSuffix.size());
  if (!valid_device_id(id)) return std::nullopt;
  return std::string(id);
}

}  // namespace korvana::sync
