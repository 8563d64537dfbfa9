#pragma once
// This device's sync as the app lives it: the link to the user's folder, when a sync runs, and
// what the last one did. Automatic syncs run at start when linked, after a training day, after
// a change of level or difficulty, when the app comes back to the foreground (at most once a
// minute) and on Sync Now; one under way is never doubled, and a request that comes while one
// runs makes one more run after it. A failure never stops the app: it is kept for the sync
// screen and told to the listener.

#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/password_store.h"
#include "core/sync_requests.h"
#include "platform/result.h"
#include "sync/sync_engine.h"

namespace korvana::sync {

using Trigger = core::SyncTrigger;

// What the sync screen says about the last sync since the app started.
struct LastSync {
  platform::DateTime when = 0;  // seconds since 1970 UTC
  std::optional<Summary> summary;  // the last one that succeeded
  std::string failure;             // the last one's failure, empty when it succeeded
};

class Synchronizer final : public core::SyncRequests {
 public:
  // What a listener hears: a sync starts, ends with its summary, or fails with its reason.
  struct Event {
    enum class Kind { Started, Done, Failed } kind;
    const Summary* summary = nullptr;  // Done
    std::string_view reason = {};      // Failed
  };
  using Listener = std::function<void(const Event&)>;
  using Done = std::function<void(const platform::Status&)>;

  Synchronizer(SyncServices services, platform::PasswordStore& passwords);

  void set_listener(Listener listener) { listener_ = std::move(listener); }

  // The stored link; nothing when this device is not linked.
  std::optional<Link> link() const;
  // Checks the folder with a first sync and, when it succeeds, keeps the link and the password.
  // On a failure nothing is kept and the save file is as it was. `done` runs on the app loop.
  void link_folder(Link link, std::string password, Done done);
  // Forgets the link and its password and abandons a sync under way; the server keeps its files.
  void unlink();
  // Runs a sync now if this device is linked and the trigger allows it.
  void request(Trigger trigger) override;

  bool running() const { return engine_.running(); }
  // Grows whenever the link, the running state or the last sync changes: a screen that shows
  // them makes its texts anew only then.
  unsigned version() const { return version_; }
  const std::optional<LastSync>& last() const { return last_; }
  // The sentence that says where the password goes when not to the system's secret store.
  std::string password_notice() const { return passwords_.notice(); }

 private:
  void start(const Link& link, std::string password, Done done);
  void finished(const platform::Result<Summary>& result);
  void tell(const Event& event);

  SyncServices services_;
  platform::PasswordStore& passwords_;
  SyncEngine engine_;
  Listener listener_;
  std::optional<LastSync> last_;
  bool again_ = false;  // a request came while a sync ran
  unsigned version_ = 1;
  platform::DateTime last_foreground_ = -1e18;
};

}  // namespace korvana::sync
