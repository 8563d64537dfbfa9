// Frame statistics the performance test reads: when the first frame was drawn, how many frames
// ran late.
"use strict";
(function (kv) {
  const stats = { firstFrameMs: null, droppedFrames: 0, drawnFrames: 0 };
  kv.stats = {
    values: stats,
    drawn() {
      stats.drawnFrames += 1;
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = performance.now();
        performance.mark("korvana-first-frame");
      }
    },
    dropped(count) { stats.droppedFrames += count; },
  };
})(window.kv = window.kv || {});
