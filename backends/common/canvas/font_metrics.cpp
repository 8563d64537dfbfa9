/*
 * Measures text from the generated tables of advances and kerning pairs, without asking a
 * renderer. Both public functions walk the UTF-8 text one character at a time with next_character
 * and look each up in the face for the weight; text_width adds up font units, missing_characters
 * collects what the lookup fails to find.
 */
#include "common/canvas/font_metrics.h"

#include <algorithm>

namespace korvana::common {
namespace {

// The next character of `s` from `at`, which moves past it; U+FFFD for a byte that starts no
// well-formed UTF-8 sequence.
char32_t next_character(std::string_view s, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const int extra = lead >= 0xC2 && lead <= 0xDF ? 1
                    : (lead & 0xF0) == 0xE0        ? 2
                    : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                   : -1;
  // A byte that cannot lead, or a sequence cut off by the end of the text, uses up one byte only,
  // so reading resumes at the very next one.
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= s.size()) {
    ++at;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F, leaving
  // 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
  char32_t c = lead & (0x7F >> (extra + 1));
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) {
      ++at;
      return U'\uFFFD';
    }
    c = (c << 6) | (b & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return c;
}

// A binary search, so the table must stay sorted by character.
const Advance* find_advance(const FaceMetrics& face, char32_t c) {
  auto it = std::lower_bound(face.advances.begin(), face.advances.end(), c,
                             [](const Advance& a, char32_t v) { return a.character < v; });
  return it != face.advances.end() && it->character == c ? &*it : nullptr;
}

// Needs the pairs sorted by left, then right. A pair not in the table has no kerning, 0.
int kerning(const FaceMetrics& face, char32_t left, char32_t right) {
  auto it = std::lower_bound(face.kerns.begin(), face.kerns.end(), std::pair{left, right},
                             [](const Kern& k, const std::pair<char32_t, char32_t>& v) {
                               return k.left != v.first ? k.left < v.first : k.right < v.second;
                             });
  return it != face.kerns.end() && it->left == left && it->right == right ? it->units : 0;
}

const FaceMetrics& face_of(core::Weight weight) {
  return weight == core::Weight::Bold ? kBoldFace : kRegularFace;
}

}  // namespace

double text_width(std::string_view line, double size, core::Weight weight) {
  const FaceMetrics& face = face_of(weight);
  const Advance* unknown = find_advance(face, U'?');
  long units = 0;
  char32_t previous = 0;
  for (std::size_t at = 0; at < line.size();) {
    char32_t c = next_character(line, at);
    const Advance* a = find_advance(face, c);
    if (!a) {
      a = unknown;
      c = U'?';
    }
    units += a ? a->units : 0;
    if (previous) units += kerning(face, previous, c);
    previous = c;
  }
  // Units are summed as whole numbers and scaled once: 1024 units at size 20 with 2048 to the em
  // are 10 wide.
  return static_cast<double>(units) * size / face.units_per_em;
}

std::u32string missing_characters(std::string_view text, core::Weight weight) {
  const FaceMetrics& face = face_of(weight);
  std::u32string missing;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = next_character(text, at);
    // CR and LF break lines; they are never drawn.
    if (c == U'\r' || c == U'\n' || find_advance(face, c)) continue;
    if (missing.find(c) == std::u32string::npos) missing += c;
  }
  return missing;
}

}  // namespace korvana::common
