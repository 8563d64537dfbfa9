/*
 * Draws a frame's calls and overlay shapes through an SDL renderer, turning canvas units into
 * pixels by one scale and a centring offset. paint() measures the output, sets that mapping and
 * draws everything; repaint() relies on the mapping of the last paint() and limits drawing to the
 * images that changed. Sprites and lines of text become textures at their final pixel size, kept
 * in two caches that a new scale or tone empties.
 */
#include "desktop/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "core/fonts.h"
#include "platform/canvas.h"
#include "platform/file_system.h"
#include "storage/posix_file_system.h"

namespace korvana::desktop {
namespace {

using overlay::Box;
using overlay::Shade;

// The cap height's middle lies this far below a line's top, in font sizes: a label placed
// there is centred on its button.
constexpr double kLabelRaise = 0.58;
// A sprite without art is drawn as a box of this size.
constexpr double kPlaceholderW = 300, kPlaceholderH = 60;
constexpr std::size_t kMaxTextTextures = 512;

SDL_Color opaque(Rgb c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const ArtCatalogue& art, SdlFonts& fonts)
    : renderer_(renderer), art_(art), fonts_(fonts) {}

// The textures belong to the renderer, so the painter must go before the renderer does.
Painter::~Painter() { clear_caches(); }

void Painter::clear_caches() {
  for (auto* cache : {&sprites_, &texts_}) {
    for (auto& [key, t] : *cache) {
      // A sprite that failed to load is cached with a null texture.
      if (t.texture) SDL_DestroyTexture(t.texture);
    }
    cache->clear();
  }
}

void Painter::set_tone(Tone tone) {
  if (tone == tone_) return;
  tone_ = tone;
  // A sprite's key holds its name and frame but no tone, so art themed for the old tone would
  // still be found.
  clear_caches();
}

void Painter::paint(const FrameContent& content, std::vector<DrawnBox>* boxes) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The largest scale that fits the whole canvas: 100 by 200 units in 300 by 400 pixels give
  // min(3, 2) = 2, and left_ becomes (300 - 200) / 2 = 50. The lower bound keeps scale_ above
  // zero, since line() divides by it.
  const double scale = std::max(1e-3, std::min(w / platform::kCanvasWidth, h / platform::kCanvasHeight));
  // Sprite keys carry no size either. A resize that only widens the margins keeps the scale and
  // the caches.
  if (scale != scale_) {
    clear_caches();
    scale_ = scale;
  }
  left_ = std::floor((w - platform::kCanvasWidth * scale) / 2);
  top_ = std::floor((h - platform::kCanvasHeight * scale) / 2);
  const Rgb bg = art_.theme(tone_).background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The margins get the background at four fifths of its brightness, 255 becoming 204; draw() then
  // covers the canvas area with the full background.
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 4 / 5), static_cast<Uint8>(bg.g * 4 / 5),
                         static_cast<Uint8>(bg.b * 4 / 5), 255);
  SDL_RenderClear(renderer_);
  draw(content, boxes);
}

// The output must still hold `shown`, since pixels outside the clip are left alone. Inside it the
// full content is drawn again, so whatever overlaps a changed image comes back in its proper
// order.
void Painter::repaint(const FrameContent& content, const FrameContent& shown) {
  auto area = changed_images(content, shown);
  if (!area) {
    paint(content);
    return;
  }
  const SDL_FRect px = to_pixels(*area);
  // The margin allows for images landing on rounded pixels: x 10.4 and width 20.3 give a clip from
  // 9 to 33, where the area itself ends at 30.7.
  const SDL_Rect clip{static_cast<int>(std::floor(px.x)) - 1, static_cast<int>(std::floor(px.y)) - 1,
                      static_cast<int>(std::ceil(px.w)) + 3, static_cast<int>(std::ceil(px.h)) + 3};
  SDL_RenderSetClipRect(renderer_, &clip);
  draw(content, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// The box around the images that differ, comparing calls pairwise in order. No value sends
// repaint() to a full paint: the number of calls or the overlay differs, something other than an
// image changed, or no call differs at all.
std::optional<Box> Painter::changed_images(const FrameContent& a, const FrameContent& b) const {
  if (a.calls.size() != b.calls.size() || a.overlay != b.overlay || scale_ <= 0) return std::nullopt;
  std::optional<Box> area;
  auto add = [&](const common::DrawCall& call) {
    const Box box = image_box(call);
    area = area ? Box{std::min(area->x0, box.x0), std::min(area->y0, box.y0),
                      std::max(area->x1, box.x1), std::max(area->y1, box.y1)}
                : box;
  };
  for (std::size_t i = 0; i < a.calls.size(); ++i) {
    if (a.calls[i] == b.calls[i]) continue;
    if (a.calls[i].kind != common::DrawCall::Kind::Image ||
        b.calls[i].kind != common::DrawCall::Kind::Image) {
      return std::nullopt;
    }
    // The old place must be cleared and the new one drawn: an image moving from x 0..10 to 20..30
    // gives 0..30.
    add(a.calls[i]);
    add(b.calls[i]);
  }
  return area;
}

void Painter::draw(const FrameContent& content, std::vector<DrawnBox>* boxes) {
  fill({0, 0, platform::kCanvasWidth, platform::kCanvasHeight}, 0, opaque(art_.theme(tone_).background));
  for (const common::DrawCall& call : content.calls) {
    switch (call.kind) {
      case common::DrawCall::Kind::Image: image(call, boxes); break;
      case common::DrawCall::Kind::Text: text(call, boxes); break;
      case common::DrawCall::Kind::Rect: rect(call, boxes); break;
    }
  }
  for (const overlay::SceneItem& item : content.overlay) shape(item, boxes);
}

// The call's x and y are the sprite's centre: without art, (200, 100) gives x 50..350 and y
// 70..130. Sharing this with changed_images() keeps the repainted area in step with image().
Box Painter::image_box(const common::DrawCall& call) const {
  const SpriteArt* art = art_.find(call.content);
  const double w = art && art->width > 0 ? art->width : kPlaceholderW;
  const double h = art && art->height > 0 ? art->height : kPlaceholderH;
  return {call.x - w / 2, call.y - h / 2, call.x + w / 2, call.y + h / 2};
}

void Painter::image(const common::DrawCall& call, std::vector<DrawnBox>* boxes) {
  const SpriteArt* art = art_.find(call.content);
  const Box box = image_box(call);
  const int frame = art && call.font_or_frame >= 0 &&
                            call.font_or_frame < static_cast<int>(art->frame_files.size())
                        ? call.font_or_frame
                        : 0;
  const SDL_FRect px = to_pixels(box);
  const Texture* t = art ? sprite_texture(*art, frame, static_cast<int>(std::lround(px.w)),
                                          static_cast<int>(std::lround(px.h)))
                         : nullptr;
  if (t) {
    SDL_Rect dst{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)), t->w, t->h};
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
  } else {
    placeholder(call.content, box);
  }
  // The button's words as the canvas fitted them (common/text_fit.h).
  if (art && !call.words.empty()) {
    // The words need the catalogue entry, not the texture, so they also go over the placeholder of
    // an entry whose file failed to load.
    double y = call.label_top;
    for (std::string_view l : overlay::split_lines(call.fit.lines)) {
      line(l, call.label_x, y, call.fit.size, core::Weight::Bold, art->label_in(tone_),
           platform::Align::Centre);
      y += call.fit.leading;
    }
  }
  if (boxes) boxes->push_back({DrawnBox::Kind::Image, box, call.content});
}

void Painter::rect(const common::DrawCall& call, std::vector<DrawnBox>* boxes) {
  const Theme& theme = art_.theme(tone_);
  const Rgb colour = call.colour == platform::Colour::Accent  ? theme.accent
                     : call.colour == platform::Colour::White ? theme.white
                                                              : theme.text;
  const Box box{call.x, call.y, call.x + call.w, call.y + call.h};
  fill(box, 0, opaque(colour));
  if (boxes) boxes->push_back({DrawnBox::Kind::Shape, box, {}});
}

void Painter::text(const common::DrawCall& call, std::vector<DrawnBox>* boxes) {
  const core::FontRole& role = core::font_role(call.font_or_frame);
  const Theme& theme = art_.theme(tone_);
  const Rgb colour = call.colour == platform::Colour::White ? theme.white : theme.text;
  // The lines, size and spacing the canvas decided (common/text_fit.h).
  double y = call.y;
  for (std::string_view l : overlay::split_lines(call.fit.lines)) {
    Box b = line(l, call.x, y, call.fit.size, role.weight, colour, call.align);
    if (boxes && !l.empty()) boxes->push_back({DrawnBox::Kind::Text, b, std::string(l)});
    y += call.fit.leading;
  }
}

void Painter::shape(const overlay::SceneItem& item, std::vector<DrawnBox>* boxes) {
  if (const auto* r = std::get_if<overlay::SceneRect>(&item)) {
    fill(r->box, r->radius, shade(r->shade));
    if (boxes) boxes->push_back({DrawnBox::Kind::Shape, r->box, {}});
    return;
  }
  const auto& t = std::get<overlay::SceneText>(item);
  // The shade's alpha is dropped: line() draws text opaque.
  SDL_Color c = shade(t.shade);
  Box b = line(t.text, t.x, t.y, t.size, t.weight, {c.r, c.g, c.b}, platform::Align::Centre);
  if (boxes) boxes->push_back({DrawnBox::Kind::Text, b, t.text});
}

// Draws one line with its top at y and returns its box, measured back from the texture: at scale
// 2, size 20 asks for a 40-pixel font, and a texture 100 pixels wide spans 50 units, 175..225 when
// centred on 200. Empty text or a failed texture draws nothing and returns an empty box.
Box Painter::line(std::string_view s, double x, double y, double size, core::Weight weight,
                  Rgb colour, platform::Align align) {
  if (s.empty()) return {x, y, x, y};
  const Texture* t = text_texture(s, static_cast<int>(std::lround(size * scale_)), weight, colour);
  if (!t) return {x, y, x, y};

  const double w = t->w / scale_;
  const double x0 = align == platform::Align::Centre ? x - w / 2 : x;
  const Box box{x0, y, x0 + w, y + t->h / scale_};
  const SDL_FRect px = to_pixels(box);
  SDL_Rect dst{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)), t->w, t->h};
  SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
  return box;
}

void Painter::placeholder(const std::string& name, Box box) {
  fill(box, 12, {0xC9, 0xD1, 0xDB, 255});
  fill({box.x0 + 3, box.y0 + 3, box.x1 - 3, box.y1 - 3}, 10, {0xE9, 0xED, 0xF2, 255});
  line(name, box.centre_x(), box.centre_y() - 20 * kLabelRaise, 20, core::Weight::Regular,
       {0x55, 0x60, 0x70}, platform::Align::Centre);
}

void Painter::fill(Box box, double radius, SDL_Color colour) {
  const SDL_FRect r = to_pixels(box);
  // Held to half the shorter side, so that corners cannot overlap; below one pixel a plain
  // rectangle is enough.
  const float rad = std::min({static_cast<float>(radius * scale_), r.w / 2, r.h / 2});
  if (rad < 1) {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  // A fan around the centre through the four quarter circles of the corners.
  constexpr int kSteps = 8;
  std::vector<SDL_Vertex> v;
  std::vector<int> index;
  v.push_back({{r.x + r.w / 2, r.y + r.h / 2}, colour, {0, 0}});
  const SDL_FPoint centres[4] = {{r.x + r.w - rad, r.y + rad},
                                 {r.x + rad, r.y + rad},
                                 {r.x + rad, r.y + r.h - rad},
                                 {r.x + r.w - rad, r.y + r.h - rad}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kSteps; ++i) {
      // The corners run anticlockwise from the top right, and sine is subtracted because y grows
      // downwards. Joining one corner's last point to the next one's first makes the straight
      // edges.
      const double a = (corner + static_cast<double>(i) / kSteps) * M_PI / 2;
      v.push_back({{centres[corner].x + rad * static_cast<float>(std::cos(a)),
                    centres[corner].y - rad * static_cast<float>(std::sin(a))},
                   colour,
                   {0, 0}});
    }
  }
  // Vertex 0 is the centre, leaving 4 * 9 = 36 outline points. Triangle i takes points i and i +
  // 1; the last, 36 % 36 + 1 = 1, closes the outline.
  const int n = static_cast<int>(v.size()) - 1;
  for (int i = 1; i <= n; ++i) index.insert(index.end(), {0, i, i % n + 1});
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                     static_cast<int>(index.size()));
}

// Null makes image() draw the placeholder. A cached texture is returned whatever w and h are,
// which relies on paint() emptying the cache when the scale changes.
const Painter::Texture* Painter::sprite_texture(const SpriteArt& art, int frame, int w, int h) {
  const std::string& file = art.frame_files[static_cast<std::size_t>(frame)];
  if (file.empty() || w <= 0 || h <= 0) return nullptr;
  const std::string key = art.name + "#" + std::to_string(frame);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second.texture ? &it->second : nullptr;
  Texture t;
  std::string svg;
  if (storage::posix_file_system().read_file(file, svg).is_ok()) {
    svg = themed_svg(svg, art_.theme(tone_).art);
    // SDL reads svg's bytes in place without copying, so svg must stay unchanged until
    // SDL_RWclose.
    if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
      if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h)) {
        t = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
        SDL_FreeSurface(s);
      }
      SDL_RWclose(rw);
    }
  }
  // A failure is stored too, so a missing or broken file is not read again at the next draw.
  auto& stored = sprites_[key] = t;
  return stored.texture ? &stored : nullptr;
}

const Painter::Texture* Painter::text_texture(std::string_view s, int pixels, core::Weight weight,
                                              Rgb colour) {
  // A key looks like "40b255,255,255:OK". The text comes last, so no characters in it can make two
  // different requests share a key.
  std::string key = std::to_string(pixels) + (weight == core::Weight::Bold ? "b" : "r") + std::to_string(colour.r) + "," +
                    std::to_string(colour.g) + "," + std::to_string(colour.b) + ":";
  key += s;
  auto it = texts_.find(key);
  if (it != texts_.end()) return &it->second;
  TTF_Font* font = fonts_.get(pixels, weight);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, std::string(s).c_str(), opaque(colour));
  if (!surface) return nullptr;
  Texture t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  // Unlike a sprite's, this failure is not cached, so the next draw tries again.
  if (!t.texture) return nullptr;
  // A full cache is emptied whole, which ends pointers returned earlier; line() uses its pointer
  // at once.
  if (texts_.size() >= kMaxTextTextures) {
    for (auto& [k, old] : texts_) SDL_DestroyTexture(old.texture);
    texts_.clear();
  }
  return &(texts_[key] = t);
}

// With scale 2 and left_ 50, x0 = 10 lands at pixel 70. Results stay fractional; callers that copy
// textures round them.
SDL_FRect Painter::to_pixels(Box box) const {
  return {static_cast<float>(left_ + box.x0 * scale_), static_cast<float>(top_ + box.y0 * scale_),
          static_cast<float>((box.x1 - box.x0) * scale_), static_cast<float>((box.y1 - box.y0) * scale_)};
}

SDL_Color Painter::shade(Shade s) const { return overlay_colour(s, tone_, art_.theme(tone_)); }

// Primary and Ad are the same in both tones, while Ink, OnPrimary and Focus follow the theme. Dim
// alone is translucent: alpha 140 of 255 hides about 55% of what lies beneath, 170 about 67%.
SDL_Color overlay_colour(Shade s, Tone tone, const Theme& theme) {
  const bool dark = tone == Tone::Dark;
  switch (s) {
    case Shade::Dim: return {0, 0, 0, static_cast<Uint8>(dark ? 170 : 140)};
    case Shade::Panel: return dark ? SDL_Color{0x1E, 0x2A, 0x2E, 255} : SDL_Color{0xFF, 0xFF, 0xFF, 255};
    case Shade::Field: return dark ? SDL_Color{0x26, 0x33, 0x38, 255} : SDL_Color{0xEE, 0xF1, 0xF5, 255};
    case Shade::Key: return dark ? SDL_Color{0x2C, 0x3A, 0x40, 255} : SDL_Color{0xE4, 0xE9, 0xF0, 255};
    case Shade::Primary: return {0x0E, 0x8F, 0x80, 255};
    case Shade::Quiet: return dark ? SDL_Color{0x34, 0x43, 0x4A, 255} : SDL_Color{0xDA, 0xE0, 0xE8, 255};
    case Shade::Disabled: return dark ? SDL_Color{0x4A, 0x5A, 0x60, 255} : SDL_Color{0xB8, 0xC0, 0xCA, 255};
    case Shade::Ink: return opaque(theme.text);
    case Shade::OnPrimary: return opaque(theme.white);
    case Shade::Muted: return dark ? SDL_Color{0xA9, 0xB8, 0xBD, 255} : SDL_Color{0x4F, 0x5B, 0x68, 255};
    case Shade::Ad: return {0xB4, 0x50, 0x0E, 255};
    case Shade::Focus: return opaque(theme.focus);
  }
  return opaque(theme.text);
}

}  // namespace korvana::desktop
