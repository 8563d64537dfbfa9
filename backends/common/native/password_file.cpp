#include "common/native/password_file.h"

#include <nlohmann/json.hpp>

#include "storage/durable_write.h"
#include "text/translate.h"

namespace korvana::common {
namespace {

using platform::Access;
using platform::Account;
using platform::Result;
using platform::Status;
using Json = nlohmann::json;

constexpr const char* kFormat = "korvana-passwords";

std::string file_bytes(const Json& accounts) {
  return Json{{"format", kFormat}, {"accounts", accounts}}.dump(2) + "\n";
}

// Replaces the file by `accounts`: a new file beside it, owner-only from its creation on (never
// readable by others, not even for a moment), flushed, renamed over the old one, the folder
// synced. A missing folder is made owner-only too.
Status write_accounts(platform::FileSystem& fs, const std::string& path, const Json& accounts) {
  KORVANA_TRY(fs.create_dirs(storage::folder_of(path), Access::kOwnerOnly));
  return storage::replace_file_atomically(fs, path, file_bytes(accounts), nullptr, Access::kOwnerOnly);
}

// The accounts kept in the file: an empty list when there is none. A file that others could read
// is made private again.
Result<Json> read_accounts(platform::FileSystem& fs, const std::string& path) {
  platform::FileStamp stamp;
  std::string bytes;
  if (Status s = fs.stamp(path, stamp); !s.is_ok()) {
    if (s.code() == Status::Code::NotFound) return Json::array();
    return s;
  }
  if (Status s = fs.read_file(path, bytes); !s.is_ok()) {
    if (s.code() == Status::Code::NotFound) return Json::array();
    return s;
  }
  const Json doc = Json::parse(bytes, nullptr, false);
  if (!doc.is_object() || doc.value("format", "") != kFormat || !doc.contains("accounts") ||
      !doc["accounts"].is_array()) {
    return Status(Status::Code::Other, path + " is damaged; link again to replace it");
  }
  if ((stamp.permissions & 077) != 0) {
    // The passwords stay readable either way; a later keep or forget tries again.
    (void)write_accounts(fs, path, doc["accounts"]);
  }
  return doc["accounts"];
}

// An entry that is not an object matches no account, so keep and forget carry it over unchanged. A
// missing field reads as empty text.
bool same(const Json& entry, const Account& account) {
  return entry.is_object() && entry.value("server", "") == account.server &&
         entry.value("user", "") == account.user;
}

// Removes the file; it being gone already is no failure.
Status remove(platform::FileSystem& fs, const std::string& path) {
  Status s = fs.remove_file(path);
  if (s.is_ok() || s.code() == Status::Code::NotFound) return Status::ok();
  return s;
}

}  // namespace

Result<std::string> PasswordFile::find(const Account& account) {
  Result<Json> accounts = read_accounts(fs_, path_);
  if (!accounts) return accounts.status();
  for (const Json& entry : *accounts) {
    if (same(entry, account) && entry.contains("password") && entry["password"].is_string()) {
      return entry["password"].get<std::string>();
    }
  }
  return Status(Status::Code::NotFound, "no password is kept for " + account.user);
}

Status PasswordFile::keep(const Account& account, std::string_view password) {
  Result<Json> accounts = read_accounts(fs_, path_);
  Json kept = accounts ? *accounts : Json::array();  // a damaged file is replaced
  Json others = Json::array();
  for (const Json& entry : kept) {
    if (!same(entry, account)) others.push_back(entry);
  }
  others.push_back({{"server", account.server}, {"user", account.user}, {"password", password}});
  return write_accounts(fs_, path_, others);
}

Status PasswordFile::forget(const Account& account) {
  Result<Json> accounts = read_accounts(fs_, path_);
  if (!accounts && accounts.status().code() == Status::Code::Other) {
    return remove(fs_, path_);  // damaged: it may still hold the password, so it goes as a whole
  }
  if (!accounts) return accounts.status();
  Json others = Json::array();
  for (const Json& entry : *accounts) {
    if (!same(entry, account)) others.push_back(entry);
  }
  if (others.size() == accounts->size()) return Status::ok();
  if (others.empty()) {
    KORVANA_TRY(remove(fs_, path_));
    return fs_.sync_dir(storage::folder_of(path_));
  }
  return write_accounts(fs_, path_, others);
}

std::string PasswordFile::notice() const {
  // TRANSLATORS: under the sync form's fields; %s is the path of a file in the user's config folder.
  return text::fill(text::tr("No Secret Service answers: the password will be kept in %s, which only you can read."),
                    {path_});
}

}  // namespace korvana::common
