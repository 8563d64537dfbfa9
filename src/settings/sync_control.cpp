#include "settings/sync_control.h"

#include <string>
#include <vector>

#include "core/layout.h"
#include "core/button_words.h"
#include "core/rooms.h"
#include "core/spoken_text.h"
#include "settings/sync_texts.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

using core::Band;
using core::Font;
using Field = platform::Dialogs::FormField;

constexpr core::TextPlace kTitle = core::across(150);
constexpr core::ButtonPlace kUpper{{{610, 690}}, 650};  // Link a Folder, or Sync Now
constexpr core::ButtonPlace kLower{{{710, 790}}, 750};  // Unlink
constexpr core::TextPlace kAboutPlace = core::across(260, 480);
constexpr core::TextPlace kLinking = core::across(480);
// The link's facts, each a heading and its value, starting at x 60.
constexpr core::TextPlace kFacts{60, 0, platform::kCanvasWidth, 0, platform::Align::Left};
// The folder's address, wrapping at its separators onto a second line rather than shrinking.
constexpr core::TextPlace kFolder{60, 276, platform::kCanvasWidth, 329, platform::Align::Left};
// How the last sync went: a time and a count, or a failure's reason, wrapping down to the buttons.
constexpr core::TextPlace kStatus{60, 465, platform::kCanvasWidth, 590, platform::Align::Left};

// TRANSLATORS: the sync screen's explanation, four short lines of body text.
constexpr std::string_view kAbout = text::N_(
    "Keep your training days on all your\r\ndevices through a WebDAV folder of\r\nyour own: "
    "Nextcloud, ownCloud, a NAS\r\nor a hosting plan.");

}  // namespace

void SyncControl::on_create() {
  link_ = sync_.link();
  // TRANSLATORS: the sync screen's title, a noun ("Synchronisation").
  const std::string title(text::tr_ctx("screen title", "Sync"));
  announce(link_ ? title : title + ". " + core::one_line(text::tr(kAbout)));
  if (!link_) open_form();
}

void SyncControl::open_form() {
  const std::string note = sync_.password_notice();
  form_id_ = platform().dialogs.open_form(
      text::tr("Link a Sync Folder"), note,
      {{std::string(text::tr("Server address")), Field::Kind::Address, "https://"},
       {std::string(text::tr("User name")), Field::Kind::Text, ""},
       {std::string(text::tr("Password")), Field::Kind::Secret, ""}},
      text::tr("Cancel"), text::tr_ctx("sync form", "Link"));
}

void SyncControl::on_dialog_result(const rt::DialogResult& result) {
  if (form_id_ != 0 && result.id == form_id_) {
    form_id_ = 0;
    if (!result.confirmed) return;
    std::optional<std::vector<std::string>> values = platform().dialogs.take_form_values(result.id);
    if (!values || values->size() != 3) return;
    if ((*values)[0].empty() || (*values)[1].empty()) {
      platform().dialogs.show_message(text::tr("Please give the server address and the user name."));
      return;
    }
    linking_ = true;
    sync_.link_folder({(*values)[0], (*values)[1]}, std::move((*values)[2]),
                           [this, alive = std::weak_ptr<int>(alive_)](const platform::Status& outcome) {
                             if (!alive.expired()) linked(outcome);
                           });
    return;
  }
  if (unlink_id_ != 0 && result.id == unlink_id_) {
    unlink_id_ = 0;
    if (!result.confirmed) return;
    sync_.unlink();
    link_.reset();
    announce(text::tr("This device is no longer linked."));
  }
}

// Runs on the app loop when the first sync of a new link ends, while the screen is there.
void SyncControl::linked(const platform::Status& outcome) {
  linking_ = false;
  if (!outcome.is_ok()) {
    // TRANSLATORS: %s is the reason, a sentence of its own.
    platform().dialogs.show_message(text::fill(text::tr("The folder could not be linked. %s"), {outcome.message()}));
    return;
  }
  link_ = sync_.link();
  announce(std::string(text::tr("Linked.")) + " " + core::one_line(last_sync_text(sync_)));
}

void SyncControl::on_tap(rt::Point p) {
  if (lock_released() && !linking_) {
    if (!link_ && kUpper.band.hit(p)) open_form();
    if (link_ && kUpper.band.hit(p)) sync_.request(sync::Trigger::Now);
    if (link_ && kLower.band.hit(p)) {
      unlink_id_ = platform().dialogs.ask(
          text::tr("Unlink this device from the folder? Training days already synced stay on the server."),
          text::tr("Cancel"), text::tr("Unlink"));
    }
    if (core::kBottomButton.band.hit(p)) go_to(core::Room::Settings);
  }
  click();
}

void SyncControl::on_step() {
  if (sync_.version() == status_version_ && text::language() == status_language_ && !status_.empty()) {
    return;
  }
  status_version_ = sync_.version();
  status_language_ = text::language();
  status_ = last_sync_text(sync_);
}

void SyncControl::on_draw() {
  text(Font::Title, kTitle, text::tr_ctx("screen title", "Sync"));
  if (link_) {
    draw_linked();
  } else {
    draw_not_linked();
  }
  image("spr_back", core::kBottomButton);
  offer_back(core::words_of("spr_back"), core::kBottomButton.band);
}

void SyncControl::draw_not_linked() const {
  text(Font::Body, kAboutPlace, text::tr(kAbout));
  if (linking_) text(Font::Body, kLinking, text::tr("Linking\u2026"));
  image("spr_link", kUpper);
  offer(core::words_of("spr_link"), kUpper.band);
}

void SyncControl::draw_linked() const {
  text(Font::Heading, kFacts.at(232), text::tr("Folder"));
  text(Font::Body, kFolder, link_->url);
  text(Font::Heading, kFacts.at(330), text::tr("User"));
  text(Font::Body, kFacts.at(375), link_->user);
  text(Font::Heading, kFacts.at(420), text::tr("Last synced"));
  text(Font::Body, kStatus, status_);
  image("spr_sync_now", kUpper);
  image("spr_unlink", kLower);
  offer(core::words_of("spr_sync_now"), kUpper.band);
  offer(core::words_of("spr_unlink"), kLower.band);
}

}  // namespace korvana::settings
