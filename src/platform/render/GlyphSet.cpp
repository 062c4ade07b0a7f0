/*
 * Turns UTF-8 text into code points, collects the drawable ones in an ordered set and lists that
 * set as closed ranges. Add filters what enters the set, and Ranges relies on that filter and on
 * the set's ascending order.
 */
#include "platform/render/GlyphSet.h"

namespace brim {

std::vector<uint32_t> GlyphSet::Decode(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int length = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
      // Each lead byte gives the sequence length, its own payload bits and the smallest value that
      // needs this length. For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
      length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacement);  // a continuation byte or 0xF8..0xFF where a lead belongs
      ++i;
      continue;
    }
    int taken = 1;
    bool ok = true;
    for (; taken < length; ++taken) {
      if (i + static_cast<size_t>(taken) >= n) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(taken)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates are not
    // characters in UTF-8.
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // E2 82 41 gives one replacement and then 'A'; taken is at least 1, so the loop moves on.
      i += static_cast<size_t>(taken);  // resynchronise at the byte that broke the sequence
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

bool GlyphSet::Add(uint32_t codepoint) {
  if (codepoint < 0x20 || codepoint == 0x7F) return false;
  if (codepoint > 0xFFFF) codepoint = kReplacement;
  return codepoints_.insert(codepoint).second;
}

bool GlyphSet::Add(std::string_view text) {
  bool added = false;
  // Add stands left of ||, so it still runs once added is true.
  for (const uint32_t cp : Decode(text)) added = Add(cp) || added;
  return added;
}

std::vector<uint16_t> GlyphSet::Ranges() const {
  std::vector<uint16_t> ranges;
  for (auto it = codepoints_.begin(); it != codepoints_.end();) {
    const uint32_t first = *it;
    uint32_t last = first;
    // The set {0x41, 0x42, 0x43, 0x61} becomes 0x41, 0x43, 0x61, 0x61, 0.
    for (++it; it != codepoints_.end() && *it == last + 1; ++it) last = *it;
    ranges.push_back(static_cast<uint16_t>(first));
    ranges.push_back(static_cast<uint16_t>(last));
  }
  ranges.push_back(0);
  return ranges;
}

}  // namespace brim
