/*
 * Keeps passwords as a JSON list of accounts in one file. find, keep and forget read the whole
 * file anew, so no list is held between calls; the two that change it build a new list and pass it
 * to write_accounts, which swaps the complete file in by a rename. A missing file counts as an
 * empty list, and a file of the wrong shape is reported with Code::Other, which forget relies on
 * to recognise damage.
 */
#include "common/native/password_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "text/translate.h"

namespace korvana::common {
namespace {

using platform::Account;
using platform::Result;
using platform::Status;
using Json = nlohmann::json;

constexpr const char* kFormat = "korvana-passwords";

// The accounts kept in the file: an empty list when there is none.
Result<Json> read_accounts(const std::string& path) {
  // O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Json::array();
    return Status::from_errno(errno, "open " + path);
  }
  struct stat st {};
  // Takes away access for group and others if the file has gained it: 0644 & 077 is 044, so the
  // mode is set back to 0600. It works on the open descriptor, hence on the very file being read.
  if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) (void)::fchmod(fd, 0600);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may change errno.
      const int err = errno;
      ::close(fd);
      return Status::from_errno(err, "read " + path);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // The false turns off exceptions: text that does not parse, an empty file included, gives a
  // discarded value, which is not an object and so counts as damaged.
  const Json doc = Json::parse(bytes, nullptr, false);
  if (!doc.is_object() || doc.value("format", "") != kFormat || !doc.contains("accounts") ||
      !doc["accounts"].is_array()) {
    return Status(Status::Code::Other, path + " is damaged; link again to replace it");
  }
  return doc["accounts"];
}

// An entry that is not an object matches no account, so keep and forget carry it over unchanged. A
// missing field reads as empty text.
bool same(const Json& entry, const Account& account) {
  return entry.is_object() && entry.value("server", "") == account.server &&
         entry.value("user", "") == account.user;
}

Status write_all(int fd, const std::string& bytes, const std::string& path) {
  // write may take fewer bytes than offered: if 60 of 100 go out, the next round offers the
  // remaining 40.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::from_errno(errno, "write " + path);
    }
    done += static_cast<std::size_t>(n);
  }
  return Status::ok();
}

// Replaces the file by `accounts`: a new file beside it, created with mode 0600 (never readable
// by others, not even for a moment), flushed, renamed over the old one.
Status write_accounts(const std::string& path, const Json& accounts) {
  // Empty for a bare file name; then no folder is created, and the current one is flushed at the
  // end.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return Status::from_errno(ec.value(), "create " + folder.string());
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  }
  // In the same folder, so that the rename stays within one file system and replaces the old file
  // in a single step.
  const std::string temp = path + ".tmp";
  // O_EXCL insists on a new file, since the mode given here has no effect on one that already
  // exists.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {  // left by an earlier run that stopped half way
    ::unlink(temp.c_str());
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  }
  if (fd < 0) return Status::from_errno(errno, "create " + temp);
  const std::string bytes = Json{{"format", kFormat}, {"accounts", accounts}}.dump(2) + "\n";
  Status s = write_all(fd, bytes, temp);
  // The data must reach the disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  if (s.is_ok() && ::fsync(fd) != 0) s = Status::from_errno(errno, "sync " + temp);
  // The descriptor is closed whatever happened before, but an earlier error is the one reported.
  if (::close(fd) != 0 && s.is_ok()) s = Status::from_errno(errno, "close " + temp);
  if (s.is_ok() && ::rename(temp.c_str(), path.c_str()) != 0) s = Status::from_errno(errno, "rename " + temp);
  if (!s.is_ok()) {
    ::unlink(temp.c_str());
    return s;
  }
  // Flushes the folder so that the rename itself survives a crash. A failure here is ignored, as
  // the new file is already in place.
  if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return Status::ok();
}

}  // namespace

Result<std::string> PasswordFile::find(const Account& account) {
  Result<Json> accounts = read_accounts(path_);
  if (!accounts) return accounts.status();
  for (const Json& entry : *accounts) {
    // A matching entry without a text password is passed over, and the search goes on.
    if (same(entry, account) && entry.contains("password") && entry["password"].is_string()) {
      return entry["password"].get<std::string>();
    }
  }
  return Status(Status::Code::NotFound, "no password is kept for " + account.user);
}

Status PasswordFile::keep(const Account& account, std::string_view password) {
  Result<Json> accounts = read_accounts(path_);
  Json kept = accounts ? *accounts : Json::array();  // a damaged file is replaced
  Json others = Json::array();
  for (const Json& entry : kept) {
    // Dropping every match before appending leaves one entry for the account, so keeping a
    // password again replaces the old one.
    if (!same(entry, account)) others.push_back(entry);
  }
  others.push_back({{"server", account.server}, {"user", account.user}, {"password", password}});
  return write_accounts(path_, others);
}

Status PasswordFile::forget(const Account& account) {
  Result<Json> accounts = read_accounts(path_);
  if (!accounts && accounts.status().code() == Status::Code::Other) {
    // Damaged: it may still hold the password, so it goes as a whole.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return Status::from_errno(errno, "remove " + path_);
    return Status::ok();
  }
  if (!accounts) return accounts.status();
  Json others = Json::array();
  for (const Json& entry : *accounts) {
    if (!same(entry, account)) others.push_back(entry);
  }
  // Equal sizes mean nothing matched, so the file is left untouched; a missing file ends here too,
  // with 0 on both sides.
  if (others.size() == accounts->size()) return Status::ok();
  // With the last entry gone the file is removed rather than kept with an empty list. One that has
  // already vanished counts as removed.
  if (others.empty()) {
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return Status::from_errno(errno, "remove " + path_);
    return Status::ok();
  }
  return write_accounts(path_, others);
}

std::string PasswordFile::notice() const {
  // TRANSLATORS: under the sync form's fields; %s is the path of a file in the user's config folder.
  return text::fill(text::tr("No Secret Service answers: the password will be kept in %s, which only you can read."),
                    {path_});
}

}  // namespace korvana::common
