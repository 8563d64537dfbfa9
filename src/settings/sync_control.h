#pragma once
// The sync screen, from the settings' Sync button. Not linked: what sync does and Link a Folder,
// which asks for the server address, the user name and the password in a form (opened at once
// when the screen opens). Linked: the folder and the user, the last sync (when, how many devices
// and days) or its failure in plain words, Sync Now and Unlink. Back returns to the settings.

#include <memory>
#include <optional>
#include <string>

#include "core/app_controller.h"
#include "sync/synchronizer.h"
#include "text/language.h"

namespace korvana::settings {

class SyncControl final : public core::AppController {
 public:
  SyncControl(core::AppContext& ctx, sync::Synchronizer& sync)
      : AppController(ctx, core::HasLock::Yes), sync_(sync) {}
  std::string_view name() const override { return "sync_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_dialog_result(const rt::DialogResult& result) override;
  void on_step() override;
  void on_draw() override;

 private:
  void open_form();
  void linked(const platform::Status& outcome);
  void draw_linked() const;
  void draw_not_linked() const;

  sync::Synchronizer& sync_;
  std::optional<sync::Link> link_;  // read when the screen opens and after each change
  std::string status_;  // the last sync in words, made anew when it or the language changes
  unsigned status_version_ = 0;
  text::Language status_language_ = text::Language::En;
  // Held by the screen only: a link's answer that comes after the screen has gone is dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  int form_id_ = 0;
  int unlink_id_ = 0;
  bool linking_ = false;
};

}  // namespace korvana::settings
