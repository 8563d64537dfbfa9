#pragma once
// The strip that tells the user their progress is not being saved. The app draws it last on
// every screen while writes fail, in the band above every screen's content (y 6 to 108), so it
// covers nothing.

#include "platform/canvas.h"
#include "save/storage_health.h"

namespace korvana::app {

void draw_storage_strip(platform::Canvas& canvas, const save::StorageHealth& health);

}  // namespace korvana::app
