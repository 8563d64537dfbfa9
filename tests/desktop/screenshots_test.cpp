// Runs the real `korvana --script walk.script --screenshots DIR` and checks every picture: the
// canvas size, every text, sprite and shape inside the canvas, and no sprite or text blank.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "desktop/run_program.h"
#include "support/temp_dir.h"

namespace korvana::desktop {
namespace {

// One `box` line of the transcript: kind, left, top, right and bottom edge, then the rest of the
// line. `what` keeps the space before it, so kind + what reads well in a trace.
struct Box {
  std::string kind;
  double x0, y0, x1, y1;
  std::string what;
};

// Rows are found by pitch, since they may be padded. The mask drops the top byte, which holds
// alpha in RGBA32 on a little-endian machine.
Uint32 pixel(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 p = 0;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  return p & 0xFFFFFF;  // colour only
}

// The share of pixels in the box that differ from `background`.
double ink(SDL_Surface* s, const Box& b, Uint32 background) {
  // Edges are cut to whole pixels, and the right and bottom ones are not counted. With 3 differing
  // pixels in a box of 10 by 4 the share is 3 / 40 = 0.075. A box that covers no pixel gives 0
  // instead of a division by zero, and so fails the ink checks.
  int total = 0, differing = 0;
  for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1) && y < s->h; ++y) {
    for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1) && x < s->w; ++x) {
      ++total;
      differing += pixel(s, x, y) != background;
    }
  }
  return total ? static_cast<double>(differing) / total : 0;
}

TEST(Screenshots, EveryScreenOfTheWalkIsDrawnWithinTheCanvas) {
  testing::TempDir dir;
  const std::string out = dir.file("transcript.txt");
  ASSERT_EQ(testing::run_program({KORVANA_BINARY, "--script", WALK_SCRIPT, "--screenshots",
                                  dir.file("shots"), "--data-dir", dir.file("data"), "--clock",
                                  "2025-02-01T10:00:00"},
                                 out, dir.file("stderr.txt")),
            0)
      << testing::read_all(dir.file("stderr.txt"));

  std::vector<std::string> shots;
  std::map<std::string, std::vector<Box>> boxes;
  std::istringstream lines(testing::read_all(out));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream w(line);
    std::string frame, verb;
    w >> frame >> verb;
    if (verb == "shot") {
      std::string name;
      w >> name;
      // Box lines belong to the latest shot, so the order of the transcript matters; those before
      // the first shot are dropped.
      shots.push_back(name);
    } else if (verb == "box" && !shots.empty()) {
      Box b;
      w >> b.kind >> b.x0 >> b.y0 >> b.x1 >> b.y1;
      std::getline(w, b.what);
      boxes[shots.back()].push_back(b);
    }
  }
  // The script itself says how many pictures to expect, so a shot that never reached the
  // transcript fails here instead of going unchecked.
  std::size_t expected = 0;
  std::istringstream walk(testing::read_all(WALK_SCRIPT));
  for (std::string line; std::getline(walk, line);) expected += line.starts_with("shot ");
  ASSERT_EQ(shots.size(), expected);

  for (const std::string& shot : shots) {
    SCOPED_TRACE(shot);
    SDL_Surface* loaded = IMG_Load(dir.file("shots/" + shot).c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG can load in several pixel layouts; pixel() and its mask need this one.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 960);
    // The corner pixel stands for the background of the whole picture.
    const Uint32 background = pixel(s, 1, 1);
    ASSERT_FALSE(boxes[shot].empty());
    // What a full-screen overlay (the interstitial) covers is not seen, so it has no ink.
    std::size_t first_seen = 0;
    for (std::size_t i = 0; i < boxes[shot].size(); ++i) {
      const Box& b = boxes[shot][i];
      if (b.kind == "shape" && b.x0 <= 0 && b.y0 <= 0 && b.x1 >= 640 && b.y1 >= 960) first_seen = i;
    }
    for (std::size_t i = 0; i < boxes[shot].size(); ++i) {
      const Box& b = boxes[shot][i];
      SCOPED_TRACE(b.kind + b.what);
      EXPECT_GE(b.x0, 0);
      EXPECT_GE(b.y0, 0);
      EXPECT_LE(b.x1, 640);
      EXPECT_LE(b.y1, 960);
      EXPECT_GT(b.x1, b.x0);
      if (i < first_seen) continue;
      if (b.kind == "image") {
        EXPECT_GT(ink(s, b, background), 0.05);
      } else if (b.kind == "text") {
        // Letters fill less of their box than sprites do, so 2 percent is enough here against 5
        // for an image.
        EXPECT_GT(ink(s, b, background), 0.02);
      }
    }
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace korvana::desktop
