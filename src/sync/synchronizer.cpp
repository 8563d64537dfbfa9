/*
 * Joins the stored link, the password store and the engine into syncs that run one at a time. Both
 * link_folder and request announce a start, hand the engine a callback and return; the outcome
 * comes back through finished, which tells the listener, records the result and starts a waiting
 * request. The link is written only after a first sync has succeeded and its password was kept.
 */
#include "sync/synchronizer.h"

#include <utility>

#include "save/save_file.h"
#include "sync/link_store.h"
#include "text/translate.h"

namespace korvana::sync {
namespace {

using platform::Status;

constexpr platform::DateTime kForegroundPause = 60;  // seconds between syncs on coming back

platform::Account account_of(const Link& link) { return {link.url, link.user}; }

}  // namespace

Synchronizer::Synchronizer(SyncServices services, platform::PasswordStore& passwords)
    : services_(services), passwords_(passwords), engine_(services) {}

std::optional<Link> Synchronizer::link() const {
  const save::SaveFile open(services_.save);
  return stored_link(services_.save);
}

void Synchronizer::link_folder(Link link, std::string password, Done done) {
  if (running()) {
    return done(Status(Status::Code::Other, std::string(text::tr("A sync is under way. Try again in a moment."))));
  }
  tell({Event::Kind::Started});
  const bool started = engine_.start(link, password, [this, link, password, done](
                                                           platform::Result<Summary> result) {
    if (result.is_ok()) {
      if (Status kept = passwords_.keep(account_of(link), password); !kept.is_ok()) {
        result = platform::Result<Summary>(kept);
      } else {
        // Read before keep_link overwrites it, or the old account could no longer be named.
        const std::optional<Link> before = this->link();
        // A link to another folder or user replaces the old one, whose password then goes.
        if (before && (before->url != link.url || before->user != link.user)) {
          (void)passwords_.forget(account_of(*before));
        }
        const save::SaveFile open(services_.save);
        keep_link(services_.save, link);
      }
    }
    // Runs before done, so last() already holds this outcome when the caller hears of it.
    finished(result);
    done(result.status());
  });
  if (!started) done(Status(Status::Code::Other, std::string(text::tr("A sync is under way. Try again in a moment."))));
}

void Synchronizer::unlink() {
  const std::optional<Link> current = link();
  if (!current) return;
  // A sync under way would write the folder's days back into a save file that a reset has just
  // erased, or keep the link that is going: it is abandoned.
  engine_.abandon();
  // A password that cannot be removed is not worth keeping the link for: the link goes.
  (void)passwords_.forget(account_of(*current));
  {
    const save::SaveFile open(services_.save);
    forget_link(services_.save);
  }
  last_.reset();
  // A request still waiting is dropped with the link.
  again_ = false;
  ++version_;
}

void Synchronizer::request(Trigger trigger) {
  const std::optional<Link> current = link();
  if (!current) return;
  if (trigger == Trigger::Foreground) {
    const platform::DateTime now = services_.clock.now();
    // A refused trigger leaves last_foreground_ alone: after a sync at 1000, 1059 is refused and
    // 1060 passes.
    if (now - last_foreground_ < kForegroundPause) return;
    last_foreground_ = now;
  }
  if (running()) {
    // A flag, not a count: three requests during one run make one more run.
    again_ = true;
    return;
  }
  platform::Result<std::string> password = passwords_.find(account_of(*current));
  if (!password.is_ok()) {
    tell({Event::Kind::Started});
    finished(Status(Status::Code::Other,
                    password.status().code() == Status::Code::NotFound
                        ? std::string(text::tr("The password for this folder is not kept here. Unlink and link again."))
                        : password.message()));
    return;
  }
  tell({Event::Kind::Started});
  engine_.start(*current, std::move(password.value()),
                [this](platform::Result<Summary> result) { finished(result); });
}

void Synchronizer::finished(const platform::Result<Summary>& result) {
  // The earlier summary is carried over, so a failure still leaves the last success to show.
  LastSync last{services_.clock.now(), last_ ? last_->summary : std::nullopt, {}};
  if (result.is_ok()) {
    last.summary = result.value();
    tell({Event::Kind::Done, &result.value(), {}});
  } else {
    last.failure = result.message();
    tell({Event::Kind::Failed, nullptr, result.message()});
  }
  last_ = std::move(last);
  // The listener ran before last_ was replaced, so the version grows again for the new value.
  ++version_;
  if (again_) {
    // Cleared first because request can call finished directly when no password is found; a flag
    // still set would make the two call each other without end.
    again_ = false;
    request(Trigger::Now);
  }
}

void Synchronizer::tell(const Event& event) {
  ++version_;
  if (listener_) listener_(event);
}

}  // namespace korvana::sync
