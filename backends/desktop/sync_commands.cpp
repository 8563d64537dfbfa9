/*
 * Carries a link, a sync or an unlink through to its end on the calling thread and turns the
 * result into messages and an exit status. Linking and syncing build a CommandSync over the save
 * file, start its Synchronizer and call finish(), which runs a task queue until a Done or Failed
 * event has left an outcome. They then check the save file's last write before reporting success,
 * since a sync can end well while the disk refuses the result. Unlinking needs no loop: it edits
 * the save file directly, then drops the password.
 */
#include "desktop/sync_commands.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <random>

#include "common/native/curl_http_client.h"
#include "common/native/server_address.h"
#include "common/native/task_queue.h"
#include "common/script/seeded_random.h"
#include "dav_xml/expat_multistatus_reader.h"
#include "desktop/password_prompt.h"
#include "save/keys.h"
#include "storage/ini_file.h"
#include "sync/link_store.h"
#include "sync/synchronizer.h"

namespace korvana::desktop {
namespace {

using platform::Status;
using sync::Summary;

std::string save_path(const SyncCommand& command) {
  return command.data_dir + "/" + std::string(save::kFileName);
}

platform::Account account_of(const sync::Link& link) { return {link.url, link.user}; }

// The app's sync on a loop of this thread's own: the transfers on libcurl's worker thread, the
// merge and the save file on this thread, as on the app's loop. The link, the password and the
// summary are the Synchronizer's, as in the app.
class CommandSync {
 public:
  // HTTP completions and delayed steps are both posted to loop_, so they wait until finish() runs
  // it.
  CommandSync(const SyncCommand& command, storage::IniFile& save)
      : save_(save),
        http_([this](std::function<void()> task) { loop_.post(std::move(task)); }, command.ca_file),
        random_(std::random_device{}()),
        sync_({http_, listing_, save, command.clock, random_,
               [this](double seconds, std::function<void()> then) {
                 // The delay comes as fractional seconds and is cut to the queue clock's own unit,
                 // so 0.5 stays half a second and does not round to zero.
                 loop_.post_after(std::chrono::duration_cast<common::TaskQueue::Clock::duration>(
                                      std::chrono::duration<double>(seconds)),
                                  std::move(then));
               }},
              command.passwords) {
    // Only the two ending events set outcome_. Other kinds pass by, and finish() goes on waiting
    // through them.
    sync_.set_listener([this](const sync::Synchronizer::Event& e) {
      if (e.kind == sync::Synchronizer::Event::Kind::Failed) outcome_ = Status(Status::Code::Other, std::string(e.reason));
      if (e.kind == sync::Synchronizer::Event::Kind::Done) outcome_ = Status();
    });
  }

  sync::Synchronizer& sync() { return sync_; }

  // Runs the loop until the sync under way has ended; its outcome.
  Status finish() {
    // outcome_ is not cleared afterwards, so one CommandSync serves one sync: a second finish()
    // would find the first result still there.
    loop_.run_until([this] { return outcome_.has_value(); }, std::chrono::minutes(10));
    // An outcome still empty here means the ten minutes ran out, which is reported as a failure
    // like any other.
    return outcome_.value_or(Status(Status::Code::Other, "The sync did not finish in time."));
  }
  // Whether what the sync merged, and the link, reached the disk.
  const Status& written() const { return save_.last_write(); }
  // What the last sync did; only after one that succeeded.
  const Summary& summary() const { return *sync_.last()->summary; }

 private:
  storage::IniFile& save_;
  // Each member is declared after those it uses: http_ posts to loop_, and sync_ is handed http_,
  // listing_ and random_. Destruction runs in reverse, so sync_ goes before http_, and http_
  // before loop_.
  common::TaskQueue loop_;
  common::CurlHttpClient http_;
  dav_xml::ExpatMultistatusReader listing_;
  common::SeededRandom random_;
  sync::Synchronizer sync_;
  std::optional<Status> outcome_;
};

// The results go to `out` and the warnings to `err`, so redirected output holds the summary alone.
void tell_summary(const Summary& summary, std::ostream& out, std::ostream& err) {
  out << sync::summary_text(summary) << '\n';
  if (const std::string taken = sync::taken_text(summary); !taken.empty()) out << taken << '\n';
  for (const std::string& warning : summary.warnings) err << "korvana: " << warning << '\n';
}

}  // namespace

int run_sync_link(const SyncCommand& command, const sync::Link& link, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  // The address is checked first, so that a bad one fails before the user is asked for a password.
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
  CommandSync syncing(command, save);
  // The callback has nothing to do here, because finish() takes the outcome from the listener's
  // events.
  syncing.sync().link_folder(link, *password, [](const Status&) {});
  if (const Status linked = syncing.finish(); !linked.is_ok()) {
    err << "korvana: cannot link: " << linked.message() << '\n';
    return 2;
  }
  if (!syncing.written().is_ok()) {
    // A link the save file did not take is no link: its password goes too.
    (void)command.passwords.forget(account_of(link));
    err << "korvana: cannot keep the link in the save file: " << syncing.written().message() << '\n';
    return 2;
  }
  out << "Linked " << command.data_dir << " to " << link.url << " as " << link.user << ".\n";
  tell_summary(syncing.summary(), out, err);
  return 0;
}

int run_sync(const SyncCommand& command, std::ostream& out, std::ostream& err) {
  storage::IniFile save(command.fs, save_path(command));
  CommandSync syncing(command, save);
  // Tested before anything is requested, and answered with 1 where failures give 2, so that a
  // calling script can tell an unlinked folder from a failed sync.
  if (!syncing.sync().link()) {
    err << "korvana: this data folder is not linked; link it with --sync-link URL --user NAME\n";
    return 1;
  }
  syncing.sync().request(sync::Trigger::Now);
  if (const Status synced = syncing.finish(); !synced.is_ok()) {
    err << "korvana: cannot sync: " << synced.message() << '\n';
    return 2;
  }
  if (!syncing.written().is_ok()) {
    err << "korvana: cannot sync: the save file could not be written: " << syncing.written().message() << '\n';
    return 2;
  }
  tell_summary(syncing.summary(), out, err);
  return 0;
}

int run_sync_unlink(const SyncCommand& command, std::ostream& out, std::ostream& err) {
  storage::IniFile save(command.fs, save_path(command));
  save.open();
  // Read before forget_link() removes it, because the password's account and the closing message
  // still need its address and user.
  const std::optional<sync::Link> link = sync::stored_link(save);
  if (!link) {
    err << "korvana: this data folder is not linked\n";
    return 1;
  }
  sync::forget_link(save);
  // The save file comes before the password: if it cannot be written, the function returns with
  // the password untouched, so a link that stays on disk still has its password.
  if (const Status written = save.close(); !written.is_ok()) {
    err << "korvana: cannot unlink: " << written.message() << '\n';
    return 2;
  }
  // The link is already gone from the save file here, so the message says that the unlinking
  // itself succeeded although the status is 2.
  if (const Status forgotten = command.passwords.forget(account_of(*link)); !forgotten.is_ok()) {
    err << "korvana: unlinked, but the password could not be forgotten: " << forgotten.message() << '\n';
    return 2;
  }
  out << "Unlinked " << command.data_dir << " from " << link->url
      << "; the server's files are left as they are.\n";
  return 0;
}

}  // namespace korvana::desktop
