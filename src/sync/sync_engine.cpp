#include "sync/sync_engine.h"

#include <charconv>
#include <optional>
#include <unordered_set>

#include "core/progress_code.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "sync/device_file.h"
#include "sync/folder_address.h"
#include "sync/local_state.h"
#include "sync/merge.h"
#include "text/translate.h"

namespace korvana::sync {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Result;
using platform::Status;

constexpr int kAttempts = 3;  // a PUT refused with 412 is tried again twice
constexpr double kRetryDelay = 1;

constexpr std::string_view kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<propfind xmlns=\"DAV:\"><prop><resourcetype/><getetag/><getcontentlength/></prop></propfind>\n";

constexpr std::string_view kDamagedSuffix = ".damaged-";

// N of a kept damaged copy "<id>.json.damaged-N", which the folder holds beside the files and
// the listing passes over; nothing for any other name.
std::optional<int> damaged_copy_number(std::string_view name) {
  const std::size_t at = name.rfind(kDamagedSuffix);
  if (at == std::string_view::npos || !device_of_file_name(name.substr(0, at))) return std::nullopt;
  const std::string_view digits = name.substr(at + kDamagedSuffix.size());
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

std::string larger_than_the_limit() { return "it is larger than " + std::to_string(kLargestDeviceFile >> 20) + " MiB"; }

Status failure(std::string message) { return Status(Status::Code::Other, std::move(message)); }

// What a status code that the exchange did not expect means for the user: the refusal of the
// user for 401 and 403, else `answered` (in the language in force), whose %d is the code and
// whose %s, where it has one, is the file's name.
Status refused(const HttpResponse& r, std::string_view answered, std::string_view name = {}) {
  if (r.status == 401) return failure(std::string(text::tr("The server refused the user name or password.")));
  if (r.status == 403) return failure(std::string(text::tr("The server does not let this user use the folder.")));
  const std::string code = std::to_string(r.status);
  return failure(name.empty() ? text::fill(answered, {code}) : text::fill(answered, {name, code}));
}

// An ETag that may be sent back in If-Match: a strong one. Weak ones ("W/…") and those a
// compressing module makes up ("…-gzip"), which never match, count as unknown.
std::optional<std::string> strong(const std::string& etag) {
  if (etag.empty() || etag.starts_with("W/") || etag.ends_with("-gzip\"")) return std::nullopt;
  return etag;
}

std::string new_device_id(platform::Random& random) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += kHex[random.below(16)];
  return id;
}

std::unordered_set<std::string> ids_of(const std::vector<Day>& days) {
  std::unordered_set<std::string> ids;
  for (const Day& d : days) ids.insert(d.id);
  return ids;
}

int new_days(const std::vector<Day>& days, const std::unordered_set<std::string>& known) {
  int count = 0;
  for (const Day& d : days) count += known.contains(d.id) ? 0 : 1;
  return count;
}

// The values of `merged` that differ from those `here` held, by name.
std::map<std::string, double> taken_values(const SyncState& here, const SyncState& merged) {
  std::map<std::string, double> taken;
  for (const auto& [name, v] : here.values) {
    const auto now = merged.values.find(name);
    if (now != merged.values.end() && now->second.value != v.value) taken[name] = now->second.value;
  }
  return taken;
}

}  // namespace

std::string summary_text(const Summary& s) {
  const auto count = [](int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
  };
  return "Synced with " + count(s.other_devices, "other device", "other devices") + ": " +
         count(s.days_here, "training day", "training days") + " here, " +
         std::to_string(s.received) + " received.";
}

std::string taken_text(const Summary& s) {
  const auto progress = s.taken.find(std::string(save::keys::kProgress.name));
  const auto code = progress == s.taken.end() ? std::nullopt : core::code_digits(progress->second);
  if (code) {
    // TRANSLATORS: said after a first sync with a folder; %d is the level taken from it.
    return text::fill(text::tr("Took the folder's progress: Level %d."), {std::to_string(code->level)});
  }
  // TRANSLATORS: said after a first sync with a folder that held another next training day.
  if (!s.taken.empty()) return std::string(text::tr("Took the folder's next training day."));
  return {};
}

// One sync under way. The exchanges' answers hold it alive; once abandoned (the engine is
// gone) or finished, they change nothing.
struct SyncEngine::Run : std::enable_shared_from_this<Run> {
  Run(SyncServices s, const Link& l, std::string pw, Finished f)
      : services(std::move(s)), link(l), password(std::move(pw)), finished(std::move(f)),
        folder(sync_folder_url(l.url)) {}

  SyncServices services;
  Link link;
  std::string password;
  Finished finished;
  std::string folder;
  bool abandoned = false;
  bool over = false;
  int attempt = 1;
  bool kept_before_link = false;  // once per sync, whatever its attempts
  std::string device;  // this device's id, as the save file has it or as it will get it

  // What one round of reading found.
  std::vector<std::string> to_read;  // device file names, in listing order
  std::size_t next = 0;
  bool own_listed = false;
  bool own_blocked = false;  // a file under this device's name too large to read and keep
  // This device's file as read, when it is no device file of this device: its bytes and why.
  struct Damaged {
    std::string bytes;
    std::string why;
  };
  std::optional<Damaged> own_damaged;
  int damaged_copies = 0;  // the largest N of "<this id>.json.damaged-N" listed
  std::string kept_damaged;
  std::optional<SyncState> own_copy;
  std::optional<std::string> own_etag;
  std::vector<SyncState> others;
  std::vector<std::string> warnings;
  std::vector<std::string> skipped;
  std::string outgoing;  // this device's file, on its way once the damaged one is kept
  std::string looked_at;  // the address a failed making of the folder looks at

  // `failed`, when given, takes a transfer that brought no answer; else the sync fails with it.
  void send(std::string method, std::string url, std::vector<platform::HttpHeader> headers,
            std::string body, void (Run::*then)(const HttpResponse&),
            void (Run::*failed)(const Status&) = nullptr) {
    HttpRequest request{std::move(method), std::move(url), std::move(headers), std::move(body),
                        link.user, password};
    services.http.send(std::move(request), [self = shared_from_this(), then, failed](Result<HttpResponse> r) {
      if (self->abandoned || self->over) return;
      if (!r) return failed ? (self.get()->*failed)(r.status()) : self->fail(r.status());
      (self.get()->*then)(*r);
    });
  }

  void skip(const std::string& name, const std::string& why) {
    warnings.push_back("Skipped " + name + ": " + why + ".");
    skipped.push_back(name);
  }

  void fail(Status why) {
    over = true;
    finished(std::move(why));
  }

  void begin() {
    to_read.clear();
    next = 0;
    own_listed = own_blocked = false;
    own_damaged.reset();
    damaged_copies = 0;
    own_copy.reset();
    own_etag.reset();
    others.clear();
    warnings.clear();
    skipped.clear();
    send("PROPFIND", folder, {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}},
         std::string(kPropfindBody), &Run::listed);
  }

  void listed(const HttpResponse& r) {
    if (r.status == 404) {
      return send("MKCOL", folder, {}, {}, &Run::made);
    }
    if (r.status != 207) {
      if (r.status == 405 || (r.status >= 200 && r.status < 300)) {
        return fail(failure(std::string(text::tr("This address is not a WebDAV folder."))));
      }
      return fail(refused(r, text::tr("The server answered the folder's listing with status %d.")));
    }
    auto entries = services.listing.read(r.body);
    if (!entries) return fail(failure(std::string(text::tr("This address is not a WebDAV folder."))));
    for (const ListedEntry& e : *entries) {
      const auto name = name_in_folder(folder, e.href);
      if (!name || e.collection) continue;
      if (const auto n = damaged_copy_number(*name)) {
        if (name->starts_with(device + ".json")) damaged_copies = std::max(damaged_copies, *n);
        continue;
      }
      const auto id = device_of_file_name(*name);
      if (!id) {
        skip(*name, "not a device file");
        continue;
      }
      if (*id == device) own_listed = true;
      if (e.length && *e.length > kLargestDeviceFile) {
        // Never read, so never kept as a damaged copy either: left as it is.
        skip(*name, larger_than_the_limit());
        if (*id == device) own_blocked = true;
        continue;
      }
      to_read.push_back(*name);
    }
    read_next();
  }

  void made(const HttpResponse& r) {
    if (r.status == 201 || r.status == 405) return read_next();
    if (r.status == 409 || r.status == 404) {
      // No folder to make Korvana in: the address names a file, or nothing.
      return look_at(link.url);
    }
    fail(refused(r, text::tr("The server answered the making of the folder Korvana with status %d.")));
  }

  void look_at(const std::string& url) {
    looked_at = url;
    send("PROPFIND", url, {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}},
         std::string(kPropfindBody), &Run::looked_at_address);
  }

  void looked_at_address(const HttpResponse& r) {
    const auto entries = r.status == 207 ? services.listing.read(r.body) : Result<std::vector<ListedEntry>>(failure({}));
    if (entries && !entries->empty() && !entries->front().collection) {
      return fail(failure(std::string(text::tr("The address is a file, not a folder."))));
    }
    // Some servers know a file only by its name without the slash that a folder's address ends in.
    if (!entries && looked_at.size() > 1 && looked_at.back() == '/') {
      return look_at(looked_at.substr(0, looked_at.size() - 1));
    }
    // TRANSLATORS: %s is the folder's address as the user gave it.
    fail(failure(text::fill(text::tr("The folder %s does not exist on the server."), {shown_address(link.url)})));
  }

  void read_next() {
    if (next == to_read.size()) return merge_and_send();
    send("GET", folder + to_read[next], {}, {}, &Run::got, &Run::not_got);
  }

  // A file whose answer passed the limit (the listing gave no length) is skipped; the transport
  // stopped reading it.
  void not_got(const Status& why) {
    if (why.code() != Status::Code::TooLarge) return fail(why);
    const std::string name = to_read[next++];
    skip(name, larger_than_the_limit());
    if (*device_of_file_name(name) == device) own_blocked = true;
    read_next();
  }

  void got(const HttpResponse& r) {
    const std::string name = to_read[next++];
    const std::string id = *device_of_file_name(name);
    if (r.status == 404) return read_next();  // gone since the listing
    // TRANSLATORS: %s is a file's name in the folder, %d the server's status code.
    if (r.status != 200) return fail(refused(r, text::tr("The server answered the reading of %s with status %d."), name));
    if (r.body.size() > kLargestDeviceFile) {
      skip(name, larger_than_the_limit());
      if (id == device) own_blocked = true;
      return read_next();
    }
    // The JSON is read beside the exchanges, off the app loop.
    struct Read {
      std::string body;
      std::optional<Result<SyncState>> state;
    };
    auto read = std::make_shared<Read>(Read{r.body, std::nullopt});
    const bool own = id == device;
    beside(
        [read, id, own] {
          Result<SyncState> state = read_device_file(read->body);
          if (state && state->device != id) state = failure("it names another device");
          if (state && own) sort_days(state->days);
          read->state = std::move(state);
        },
        [this, read, name, own, etag = r.etag] {
          Result<SyncState>& state = *read->state;
          if (!state && own) {
            // This device is the file's only writer and holds all of it: it is rewritten whole.
            own_damaged = Damaged{std::move(read->body), state.message()};
            own_etag = strong(etag);
          } else if (!state) {
            skip(name, state.message());
          } else if (own) {
            own_copy = std::move(*state);
            own_etag = strong(etag);
          } else {
            others.push_back(std::move(*state));
          }
          read_next();
        });
  }

  // Runs `work` beside the exchanges, then `then` on the app loop while the sync is still on.
  // Meanwhile the app loop touches nothing of this sync that `work` reads.
  void beside(std::function<void()> work, std::function<void()> then) {
    services.http.run_beside(std::move(work), [self = shared_from_this(), then = std::move(then)] {
      if (!self->abandoned && !self->over) then();
    });
  }

  // This device's first sync with the folder: the folder holds no file of it.
  bool first_link() const { return !own_listed; }

  // A merge worked out beside the exchanges from a copy of the save file's document.
  struct Merging {
    storage::IniDocument doc;
    std::uint64_t changes = 0;  // the save file's IniFile::changes() when copied
    platform::DateTime now = 0;
    SyncState here;             // the save file, as the merge takes it
    SyncState result;
  };
  std::shared_ptr<Merging> copy_of_save() {
    services.save.open();
    auto m = std::make_shared<Merging>();
    m->doc = services.save.document();
    m->changes = services.save.changes();
    m->now = services.clock.now();
    return m;
  }
  // The merge of the copied save file with what was read; at the first link the save file's
  // values give way to the folder's. Beside the exchanges.
  void merge_copy(Merging& m) const {
    SyncState own = adopt(state_of_save(m.doc, m.now), device);
    m.here = first_link() ? giving_way(std::move(own), others) : std::move(own);
    std::vector<SyncState> states;
    states.reserve(others.size() + 2);
    states.push_back(m.here);
    if (own_copy) states.push_back(*own_copy);
    states.insert(states.end(), others.begin(), others.end());
    m.result = merge(states);
  }

  void merge_and_send() {
    auto m = copy_of_save();
    struct Outgoing {
      bool needed = false;
      std::string file;
      bool takes_values = false;  // a first link changes values of the save file
    };
    auto out = std::make_shared<Outgoing>();
    beside(
        [this, m, out] {
          merge_copy(*m);
          out->needed = !own_blocked && !(own_copy && *own_copy == m->result);
          if (!out->needed) return;
          out->file = write_device_file(m->result);
          out->takes_values = first_link() && !taken_values(state_of_save(m->doc, m->now), m->result).empty();
        },
        [this, out] {
          if (!out->needed) return finish(false);
          send_merged(std::move(out->file), out->takes_values);
        });
  }

  void send_merged(std::string file, bool takes_values) {
    outgoing = std::move(file);
    // A file no device would read is never written: nothing is sent, nothing changes.
    if (outgoing.size() > kLargestDeviceFile) {
      return fail(failure(text::fill(
          // TRANSLATORS: %d is the limit in MiB.
          text::tr("This device's file would be larger than %d MiB, more than a device reads; nothing was sent."),
          {std::to_string(kLargestDeviceFile >> 20)})));
    }
    // A first link that changes values here keeps the save file as it was, before anything
    // is sent: the folder's file of this device then holds the folder's values.
    if (takes_values && !kept_before_link) {
      if (Status kept = services.save.keep_copy("before-link"); !kept.is_ok()) return fail(kept);
      kept_before_link = true;
    }
    if (!own_damaged) return send_own();
    // The damaged bytes are kept on the server first, under a name of their own.
    kept_damaged = device + ".json" + std::string(kDamagedSuffix) + std::to_string(damaged_copies + 1);
    send("PUT", folder + kept_damaged, {{"Content-Type", "application/octet-stream"}, {"If-None-Match", "*"}},
         own_damaged->bytes, &Run::put_damaged);
  }

  void put_damaged(const HttpResponse& r) {
    if (r.status == 412) return retry();
    if (r.status < 200 || r.status >= 300) {
      return fail(refused(r, text::tr("The server answered the writing of this device's file with status %d.")));
    }
    warnings.push_back("Rewrote " + device + ".json, which was damaged (" + own_damaged->why +
                       "); the damaged file is kept as " + kept_damaged + ".");
    send_own();
  }

  void send_own() {
    std::vector<platform::HttpHeader> headers{{"Content-Type", "application/json"}};
    if (!own_listed) {
      headers.push_back({"If-None-Match", "*"});
    } else if (own_etag) {
      headers.push_back({"If-Match", *own_etag});
    }
    send("PUT", folder + device + ".json", std::move(headers), std::move(outgoing), &Run::put);
  }

  // A write the server refused for its condition: everything is read again, a second later.
  void retry() {
    if (attempt == kAttempts) {
      return fail(failure(std::string(text::tr("The server kept refusing this device's file; try again later."))));
    }
    ++attempt;
    services.after(kRetryDelay, [self = shared_from_this()] {
      if (!self->abandoned && !self->over) self->begin();
    });
  }

  void put(const HttpResponse& r) {
    if (r.status == 412) return retry();
    if (r.status < 200 || r.status >= 300) {
      return fail(refused(r, text::tr("The server answered the writing of this device's file with status %d.")));
    }
    finish(true);
  }

  // The save file may have changed while the file was on its way: merged again from now, beside
  // the exchanges, into a copy of its document; the app loop only puts that copy in its place
  // and writes it, or merges again when the save file changed meanwhile.
  void finish(bool sent_file) {
    auto m = copy_of_save();
    struct Outcome {
      Summary summary;
      std::optional<storage::IniDocument> written;  // the save file as the merge leaves it
    };
    auto outcome = std::make_shared<Outcome>();
    beside(
        [this, m, outcome, sent_file] {
          merge_copy(*m);
          const SyncState& result = m->result;
          const SyncState before = state_of_save(m->doc, m->now);
          Summary& s = outcome->summary;
          s.other_devices = static_cast<int>(others.size());
          s.days_here = static_cast<int>(result.days.size());
          s.received = new_days(result.days, ids_of(before.days));
          s.sent = sent_file ? new_days(result.days, ids_of(own_copy ? own_copy->days : std::vector<Day>{})) : 0;
          s.wrote_there = sent_file;
          s.wrote_here = adopt(before, device) != result || before.device != device;
          if (first_link()) s.taken = taken_values(before, result);
          if (s.wrote_here) {
            write_state(m->doc, result, m->now);
            outcome->written = std::move(m->doc);
          }
        },
        [this, m, outcome, sent_file] {
          services.save.open();
          if (services.save.changes() != m->changes) return finish(sent_file);
          if (outcome->written) {
            const save::SaveFile file(services.save);  // written when it closes
            services.save.set_document(std::move(*outcome->written));
          }
          Summary s = std::move(outcome->summary);
          s.warnings = std::move(warnings);
          s.skipped = std::move(skipped);
          s.kept_damaged = kept_damaged;
          over = true;
          finished(std::move(s));
        });
  }
};

SyncEngine::SyncEngine(SyncServices services) : services_(std::move(services)) {}

SyncEngine::~SyncEngine() { abandon(); }

void SyncEngine::abandon() {
  if (run_) run_->abandoned = true;
  run_.reset();
}

bool SyncEngine::running() const { return run_ && !run_->over; }

bool SyncEngine::start(const Link& link, std::string password, Finished finished) {
  if (running()) return false;
  run_ = std::make_shared<Run>(services_, link, std::move(password), std::move(finished));
  services_.save.open();
  const auto stored = services_.save.document().text(save::keys::kSyncDevice.section,
                                                     save::keys::kSyncDevice.name);
  run_->device = stored && valid_device_id(*stored) ? std::string(*stored) : new_device_id(services_.random);
  run_->begin();
  return true;
}

}  // namespace korvana::sync
