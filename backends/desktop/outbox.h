#pragma once
// Where the desktop's stand-in social client puts posts: one line per post appended to the
// outbox file of the data folder,
//   2025-02-01T10:00:00 me/feed POST message="..." picture="..." ...
// with texts quoted as in the headless transcript. An outbox that cannot be read whole is left
// untouched and the post is dropped.

#include <string>

#include "platform/clock.h"
#include "platform/facebook_client.h"
#include "platform/file_system.h"

namespace korvana::desktop {

class Outbox {
 public:
  Outbox(platform::FileSystem& fs, std::string path, const platform::Clock& clock)
      : fs_(fs), path_(std::move(path)), clock_(clock) {}

  void post(std::string_view path, std::string_view method, const platform::GraphFields& fields);

 private:
  platform::FileSystem& fs_;
  std::string path_;
  const platform::Clock& clock_;
};

}  // namespace korvana::desktop
