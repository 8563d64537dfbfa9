#pragma once
// The two posts to the user's wall: each creates a share controller beside the screen that asks
// for it (see WallPoster), which differ only in their name and their message.

#include "core/context.h"

namespace korvana::services {

// The progress post of the level-done and programme-done screens: `level`, the level just
// finished, the total before the day's last set and the training days before this one.
void share_progress(core::AppContext& ctx, int level);

// The record post of the record pages: the stored total and training days.
void share_record(core::AppContext& ctx);

}  // namespace korvana::services
