#pragma once
// What the three result screens of a training day share: the title over a message, the full
// version's store page, Continue to the record pages, and on two of them a Facebook post; all
// locked for their first 15 frames.

#include <string>

#include "core/app_controller.h"

namespace korvana::training {

class ResultControl : public core::AppController {
 public:
  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 protected:
  enum class Share { No, Yes };
  ResultControl(core::AppContext& ctx, Share share) : AppController(ctx), share_(share) {}

  // The message under the title, lines joined by CR LF; built once, on creation.
  virtual std::string message() const = 0;

 private:
  core::InputLock con;
  Share share_;
  std::string message_;
};

}  // namespace korvana::training
