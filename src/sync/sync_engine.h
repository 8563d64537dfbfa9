#pragma once
// One sync of this device with the user's WebDAV folder.
//
// The folder "Korvana/" inside the user's folder holds one device file per device
// (device_file.h), each written only by its device. A sync lists the folder (PROPFIND, Depth 1;
// a missing folder is made with MKCOL), reads every device file (GET), merges them with the
// save file (merge.h), writes the save file when the merge changed it, and PUTs this device's
// file only when it has something the server's copy lacks. The PUT carries If-Match with the
// strong ETag the GET returned (If-None-Match: * for a new file; a weak or missing ETag is
// never sent back); a 412 reads again, merges and retries a second later.
//
// Every exchange goes through platform::HttpClient, whose answers run on the app loop. The
// device files' JSON, the merge, this device's file and the changes to the save file are worked
// out beside the exchanges (HttpClient::run_beside: the worker thread on the desktop and in
// headless), from a copy of the save file's document; the app loop only makes those changes and
// writes, within one handler, or merges again when the save file changed meanwhile. So the save
// file never waits for the network and is always whole.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/random.h"
#include "storage/ini_file.h"
#include "platform/result.h"
#include "sync/multistatus.h"

namespace korvana::sync {

// The folder the user named and the user name; the password is handed to each start().
struct Link {
  std::string url;  // http(s) address of the user's WebDAV folder
  std::string user;
};

// What a finished sync did, for the sync screen, the command line and the transcript.
struct Summary {
  int other_devices = 0;  // device files of other devices that were read
  int days_here = 0;      // training days on this device after the sync
  int received = 0;       // training days new on this device
  int sent = 0;           // training days the server's copy of this device's file lacked
  bool wrote_here = false;   // the save file changed
  bool wrote_there = false;  // this device's file was written on the server
  // What the command line says on standard error, one plain sentence each: each file of the
  // folder that was skipped ("Skipped notes.txt: not a device file."; such files are never
  // overwritten or deleted), and this device's own file rewritten when it was damaged.
  std::vector<std::string> warnings;
  std::vector<std::string> skipped;  // the names of the files skipped, in listing order
  // This device's file as the server held it, damaged: the name it is kept under on the server
  // ("<id>.json.damaged-N") before the file was rewritten whole; empty when it was not damaged.
  std::string kept_damaged;
  // The values this device's first sync with the folder took from it (by key name, the value
  // taken) where this device held others; its save file was kept first as
  // "savedata.ini.before-link-N".
  std::map<std::string, double> taken;
};

// "Synced with 2 other devices: 5 training days here, 2 received."
std::string summary_text(const Summary& summary);
// What the sync took from the folder, in the language in force: "Took the folder's progress:
// Level 2."; empty when it took nothing.
std::string taken_text(const Summary& summary);

// Runs `then` on the app loop `seconds` from now (the backend's countdown or timer).
using Timer = std::function<void(double seconds, std::function<void()> then)>;

struct SyncServices {
  platform::HttpClient& http;
  const MultistatusReader& listing;
  storage::IniFile& save;  // "savedata.ini"
  platform::Clock& clock;
  platform::Random& random;  // this device's id, on its first sync: a source no other device shares
  Timer after;
};

class SyncEngine {
 public:
  using Finished = std::function<void(platform::Result<Summary>)>;

  explicit SyncEngine(SyncServices services);
  // A sync under way is abandoned: answers that arrive later change nothing and `finished`
  // does not run.
  ~SyncEngine();
  SyncEngine(const SyncEngine&) = delete;
  SyncEngine& operator=(const SyncEngine&) = delete;

  // Starts one sync and returns at once; `finished` runs on the app loop, exactly once, with the
  // summary or a failure whose message is plain words for the user (the save file is then as it
  // was). False, and `finished` never runs, while another sync is under way.
  bool start(const Link& link, std::string password, Finished finished);
  bool running() const;
  // The sync under way, if any, is abandoned as the destructor abandons it: its answers change
  // nothing, and `finished` does not run.
  void abandon();

 private:
  struct Run;
  SyncServices services_;
  std::shared_ptr<Run> run_;
};

}  // namespace korvana::sync
