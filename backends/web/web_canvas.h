#pragma once
// The canvas of the web app. A frame's drawing is collected and handed to the page only when
// it differs from the frame before, so a still screen costs no drawing at all.

#include "common/recording_canvas.h"

namespace korvana::web {

class WebCanvas final : public common::RecordingCanvas {
 public:
  void end_frame() override;
};

}  // namespace korvana::web
