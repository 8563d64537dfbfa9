#include "desktop/sync_commands.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <random>

#include "common/native/curl_http_client.h"
#include "common/native/server_address.h"
#include "common/native/task_queue.h"
#include "common/seeded_random.h"
#include "dav_xml/expat_multistatus_reader.h"
#include "desktop/password_prompt.h"
#include "save/keys.h"
#include "storage/ini_file.h"
#include "sync/link_store.h"

namespace korvana::desktop {
namespace {

using platform::Result;
using platform::Status;
using sync::Summary;

std::string save_path(const SyncCommand& command) {
  return command.data_dir + "/" + std::string(save::kFileName);
}

platform::Account account_of(const sync::Link& link) { return {link.url, link.user}; }

// One whole sync on a loop of this thread's own; the save file is written by the engine when
// the sync succeeds, and checked here.
Result<Summary> sync_once(const SyncCommand& command, storage::IniFile& save, const sync::Link& link,
                          std::string password) {
  common::TaskQueue loop;
  common::CurlHttpClient http([&loop](std::function<void()> task) { loop.post(std::move(task)); },
                              command.ca_file);
  dav_xml::ExpatMultistatusReader listing;
  common::SeededRandom random(std::random_device{}());
  sync::SyncEngine engine({http, listing, save, command.clock, random, [&loop](double seconds, std::function<void()> then) {
                             loop.post_after(std::chrono::duration_cast<common::TaskQueue::Clock::duration>(
                                                 std::chrono::duration<double>(seconds)),
                                             std::move(then));
                           }});
  std::optional<Result<Summary>> outcome;
  engine.start(link, std::move(password), [&outcome](Result<Summary> r) { outcome = std::move(r); });
  loop.run_until([&outcome] { return outcome.has_value(); }, std::chrono::minutes(10));
  if (!outcome) return Status(Status::Code::Other, "The sync did not finish in time.");
  if (*outcome && !save.last_write().is_ok()) {
    return Status(Status::Code::Other, "The save file could not be written: " + save.last_write().message());
  }
  return std::move(*outcome);
}

void tell_skipped(const Summary& summary, std::ostream& err) {
  for (const std::string& warning : summary.warnings) err << "korvana: " << warning << '\n';
}

}  // namespace

int run_sync_link(const SyncCommand& command, const sync::Link& link, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  const common::ServerAddress address = common::check_server_address(link.url);
  if (!address.status.is_ok()) {
    err << "korvana: cannot link: " << address.status.message() << '\n';
    return 2;
  }
  if (const std::string notice = command.passwords.notice(); !notice.empty()) err << notice << '\n';
  const auto password = read_password(in, err, "Password for " + link.user + " at " + link.url + ": ");
  if (!password) {
    err << "korvana: cannot link: no password was given on standard input.\n";
    return 2;
  }

  storage::IniFile save(command.fs, save_path(command));
  save.open();
  const std::optional<sync::Link> before = sync::stored_link(save);
  Result<Summary> synced = sync_once(command, save, link, *password);
  if (!synced) {
    err << "korvana: cannot link: " << synced.message() << '\n';
    return 2;
  }
  if (const Status kept = command.passwords.keep(account_of(link), *password); !kept.is_ok()) {
    err << "korvana: cannot keep the password: " << kept.message() << "; the folder is not linked.\n";
    return 2;
  }
  save.open();
  sync::keep_link(save, link);
  if (const Status written = save.close(); !written.is_ok()) {
    (void)command.passwords.forget(account_of(link));
    err << "korvana: cannot keep the link in the save file: " << written.message() << '\n';
    return 2;
  }
  if (before && (before->url != link.url || before->user != link.user)) {
    (void)command.passwords.forget(account_of(*before));
  }
  out << "Linked " << command.data_dir << " to " << link.url << " as " << link.user << ".\n"
      << sync::summary_text(*synced) << '\n';
  tell_skipped(*synced, err);
  return 0;
}

int run_sync(const SyncCommand& command, std::ostream& out, std::ostream& err) {
  storage::IniFile save(command.fs, save_path(command));
  save.open();
  const std::optional<sync::Link> link = sync::stored_link(save);
  if (!link) {
    err << "korvana: this data folder is not linked; link it with --sync-link URL --user NAME\n";
    return 1;
  }
  Result<std::string> password = command.passwords.find(account_of(*link));
  if (!password) {
    err << "korvana: cannot sync: "
        << (password.status().code() == Status::Code::NotFound
                ? "no password is kept for " + link->user + " at " + link->url + "; link again with --sync-link"
                : password.message())
        << '\n';
    return 2;
  }
  Result<Summary> synced = sync_once(command, save, *link, std::move(*password));
  if (!synced) {
    err << "korvana: cannot sync: " << synced.message() << '\n';
    return 2;
  }
  out << sync::summary_text(*synced) << '\n';
  tell_skipped(*synced, err);
  return 0;
}

int run_sync_unlink(const SyncCommand& command, std::ostream& out, std::ostream& err) {
  storage::IniFile save(command.fs, save_path(command));
  save.open();
  const std::optional<sync::Link> link = sync::stored_link(save);
  if (!link) {
    err << "korvana: this data folder is not linked\n";
    return 1;
  }
  sync::forget_link(save);
  if (const Status written = save.close(); !written.is_ok()) {
    err << "korvana: cannot unlink: " << written.message() << '\n';
    return 2;
  }
  if (const Status forgotten = command.passwords.forget(account_of(*link)); !forgotten.is_ok()) {
    err << "korvana: unlinked, but the password could not be forgotten: " << forgotten.message() << '\n';
    return 2;
  }
  out << "Unlinked " << command.data_dir << " from " << link->url
      << "; the server's files are left as they are.\n";
  return 0;
}

}  // namespace korvana::desktop
