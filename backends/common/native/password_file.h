#pragma once
// Sync passwords in a file of the config folder that only its owner may read or write (mode
// 0600, created so from the first byte on): where they go when no Secret Service answers. Every
// change is the one durable write (storage/durable_write.h) through the given file system.

#include <string>

#include "platform/file_system.h"
#include "platform/password_store.h"

namespace korvana::common {

class PasswordFile final : public platform::PasswordStore {
 public:
  // `path`: the file; its folder is created (mode 0700) when missing.
  PasswordFile(platform::FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}

  platform::Result<std::string> find(const platform::Account& account) override;
  platform::Status keep(const platform::Account& account, std::string_view password) override;
  platform::Status forget(const platform::Account& account) override;
  std::string notice() const override;

  const std::string& path() const { return path_; }

 private:
  platform::FileSystem& fs_;
  std::string path_;
};

}  // namespace korvana::common
