#pragma once
// The canvas of the web app. A frame's drawing, and its actions, are collected and handed to the
// page only when they differ from the frame before, so a still screen costs no drawing at all.

#include "common/canvas/recording_canvas.h"

namespace korvana::web {

class WebCanvas final : public common::RecordingCanvas {
 public:
  void end_frame() override;

 private:
  void send_drawing() const;
  void send_actions() const;
};

}  // namespace korvana::web
