/*
 * Adds a post by reading the whole outbox, appending one line and replacing the file; a failure is
 * reported on standard error, and the caller is not told.
 */
#include "desktop/outbox.h"

#include <iostream>

#include "common/system/data_file.h"
#include "common/script/printed_values.h"

namespace korvana::desktop {

void Outbox::post(std::string_view path, std::string_view method,
                  const platform::GraphFields& fields) {
  auto contents = common::read_data_file(fs_, path_);
  if (!contents) {
    std::cerr << "korvana: cannot use the outbox " << path_ << "; the post is dropped\n";
    return;
  }
  // A last line left without its newline is ended first, so the new post does not join it.
  if (!contents->empty() && contents->back() != '\n') *contents += '\n';
  std::string line = platform::format_iso_local(clock_.now()) + " " + std::string(path) + " " +
                     std::string(method);
  for (const auto& [key, value] : fields) line += " " + key + "=" + common::quoted(value);
  *contents += line + '\n';
  if (auto s = common::replace_data_file(fs_, path_, *contents); !s.is_ok()) {
    std::cerr << "korvana: cannot write the outbox: " << s.message() << '\n';
  }
}

}  // namespace korvana::desktop
