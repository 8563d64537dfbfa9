#pragma once
// Addresses within the user's WebDAV folder.

#include <optional>
#include <string>
#include <string_view>

namespace korvana::sync {

// The folder that holds the device files: "Korvana/" inside the folder the user gave.
std::string sync_folder_url(std::string_view user_folder);

// The name of the resource an href of a PROPFIND answer names, percent-decoded: its last path
// segment. Nothing when the href names the folder itself or lies outside it (another host, a
// path that does not start with the folder's path).
std::optional<std::string> name_in_folder(std::string_view folder_url, std::string_view href);

// The address as a message may show it: without a "user:password@" part.
std::string shown_address(std::string_view url);

// The device id a file name stands for ("<id>.json"); nothing for any other name.
std::optional<std::string> device_of_file_name(std::string_view name);

}  // namespace korvana::sync
