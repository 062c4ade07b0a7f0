/*
 * Walks a font from its table directory inwards and stops at the first inconsistency with a
 * reason. CheckFontFile collects the needed tables as byte ranges, compares their sizes, then uses
 * the glyph offsets to find each outline's bytes. The Reader's number accessors do no bounds
 * check, so the length tests have to stay ahead of the reads that depend on them. Parts of
 * composite glyphs are gathered on the way and examined once the glyphs have been walked.
 */
#include "platform/render/FontFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace brim {

namespace {

struct Table {
  size_t offset = 0;
  size_t length = 0;
};

// Reads big-endian numbers, the byte order of TrueType files. The number accessors index the data
// directly, so the caller must have established the range first.
class Reader {
 public:
  explicit Reader(std::string_view data) : d_(data) {}
  // Compares by subtraction because at + bytes could wrap around where size_t has 32 bits; the
  // first test keeps the subtraction from going below zero.
  bool Has(size_t at, size_t bytes) const { return at <= d_.size() && bytes <= d_.size() - at; }
  uint32_t U8(size_t at) const { return static_cast<unsigned char>(d_[at]); }
  uint32_t U16(size_t at) const { return U8(at) << 8 | U8(at + 1); }
  // The cast through int16_t restores the sign: 0xFFFF becomes -1, and a negative contour count
  // marks a composite glyph.
  int32_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }
  size_t size() const { return d_.size(); }

 private:
  std::string_view d_;
};

// Lets a check set its reason and return false in one statement; why may be null.
bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// A simple glyph: contour end points, instructions, flags and coordinates, all within
// [at, end).
bool CheckSimpleGlyph(const Reader& r, size_t at, size_t end, int contours) {
  // Skips the 10-byte glyph header; two bytes per contour and two for the instruction length must
  // follow.
  size_t p = at + 10;
  if (p + 2 * static_cast<size_t>(contours) + 2 > end) return false;
  uint32_t points = 0;
  uint32_t previous = 0;
  for (int c = 0; c < contours; ++c) {
    const uint32_t last = r.U16(p + 2 * static_cast<size_t>(c));
    // End points are zero-based point indexes that may not go down, so the last one plus one is
    // the number of points.
    if (c > 0 && last < previous) return false;
    previous = last;
    points = last + 1;
  }
  p += 2 * static_cast<size_t>(contours);
  const size_t instructions = r.U16(p);
  p += 2 + instructions;
  if (p > end) return false;
  // Flags, with repeats; the coordinate sizes follow from them.
  size_t xBytes = 0, yBytes = 0;
  for (uint32_t i = 0; i < points;) {
    if (p >= end) return false;
    const uint32_t flag = r.U8(p++);
    uint32_t repeat = 1;
    if (flag & 8) {
      if (p >= end) return false;
      repeat += r.U8(p++);
    }
    // A repeat past the last point would count coordinate bytes for points that do not exist.
    if (repeat > points - i) return false;
    // A short coordinate takes one byte, an unchanged one none, otherwise two. Flag 0x0A with
    // repeat byte 3 covers 4 points: 4 bytes of x and 8 of y.
    xBytes += repeat * ((flag & 2) ? 1u : (flag & 16) ? 0u : 2u);
    yBytes += repeat * ((flag & 4) ? 1u : (flag & 32) ? 0u : 2u);
    i += repeat;
  }
  return p + xBytes + yBytes <= end;
}

// A composite glyph's parts: each names a glyph of the font and fits its bytes.
bool CheckCompositeGlyph(const Reader& r, size_t at, size_t end, uint32_t glyphs,
                         std::vector<uint32_t>& parts) {
  size_t p = at + 10;
  for (int n = 0; n < 1024; ++n) {
    if (p + 4 > end) return false;
    const uint32_t flags = r.U16(p);
    if (r.U16(p + 2) >= glyphs) return false;
    // CompositesNestSafely uses this number as an index, which the test above keeps below the
    // glyph count.
    parts.push_back(r.U16(p + 2));
    p += 4 + ((flags & 1) ? 4 : 2);                                      // arguments
    p += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;  // scale
    if (p > end) return false;
    if (!(flags & 0x20)) return true;  // no more parts
  }
  return false;
}

bool CheckCmap(const Reader& r, const Table& cmap) {
  if (cmap.length < 4) return false;
  const uint32_t count = r.U16(cmap.offset + 2);
  if (4 + 8 * static_cast<size_t>(count) > cmap.length) return false;
  for (uint32_t i = 0; i < count; ++i) {
    // Subtable offsets count from the start of the cmap table, not of the file.
    const size_t sub = r.U32(cmap.offset + 4 + 8 * i + 4);
    if (sub + 4 > cmap.length) return false;
    const size_t at = cmap.offset + sub;
    const uint32_t format = r.U16(at);
    size_t length = 0;
    if (format == 0 || format == 2 || format == 4 || format == 6) {
      length = r.U16(at + 2);
    } else if (format == 8 || format == 10 || format == 12 || format == 13) {
      if (sub + 8 > cmap.length) return false;
      length = r.U32(at + 4);
    } else if (format == 14) {
      length = r.U32(at + 2);
    } else {
      return false;
    }
    if (length < 4 || sub + length > cmap.length) return false;
    // The reader walks format 4's four arrays of segments and format 12's groups.
    if (format == 4 && (length < 14 || 14 + 4 * static_cast<size_t>(r.U16(at + 6)) + 2 > length))
      return false;
    if ((format == 12 || format == 13) &&
        (length < 16 || 16 + 12 * static_cast<size_t>(r.U32(at + 12)) > length))
      return false;
    if (format == 6 && (length < 10 || 10 + 2 * static_cast<size_t>(r.U16(at + 8)) > length))
      return false;
    if (format == 0 && length < 6 + 256) return false;
  }
  return true;
}

// The reader draws a composite glyph by drawing its parts, recursively: parts that lead
// back to the glyph, or nest deeper than real fonts do, would exhaust the stack.
bool CompositesNestSafely(const std::vector<std::vector<uint32_t>>& parts) {
  constexpr int kMaxDepth = 16;
  // kOpen marks glyphs on the path being walked, kDone those whose depth is final.
  enum : uint8_t { kUnseen, kOpen, kDone };
  std::vector<uint8_t> state(parts.size(), kUnseen);
  std::vector<int> depth(parts.size(), 0);
  // The walk keeps its own stack, so deep nesting does not use up the call stack here; next is the
  // index of the part to visit next.
  struct Frame {
    uint32_t glyph;
    size_t next;
  };
  for (uint32_t root = 0; root < parts.size(); ++root) {
    if (state[root] != kUnseen) continue;
    std::vector<Frame> stack{{root, 0}};
    state[root] = kOpen;
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < parts[f.glyph].size()) {
        const uint32_t child = parts[f.glyph][f.next++];
        if (state[child] == kOpen) return false;  // a cycle
        if (state[child] == kUnseen) {
          if (stack.size() > kMaxDepth) return false;
          state[child] = kOpen;
          // push_back may move the frames, so f must not be used after it; the loop fetches it
          // afresh.
          stack.push_back({child, 0});
        }
        continue;
      }
      int d = 0;
      // A part finished earlier is not walked again, so its stored depth counts here. A glyph
      // without parts has depth 0, one using it 1; 16 is the deepest accepted.
      for (const uint32_t child : parts[f.glyph]) d = std::max(d, depth[child] + 1);
      if (d > kMaxDepth) return false;
      depth[f.glyph] = d;
      state[f.glyph] = kDone;
      stack.pop_back();
    }
  }
  return true;
}

}  // namespace

bool CheckFontFile(std::string_view data, std::string* why) {
  const Reader r(data);
  if (!r.Has(0, 12)) return Fail(why, "too short for a font");
  const uint32_t version = r.U32(0);
  if (version != 0x00010000 && version != 0x74727565 /* 'true' */)
    return Fail(why,
                version == 0x4F54544F ? "CFF outlines are not supported" : "not a TrueType font");
  const uint32_t tables = r.U16(4);
  if (!r.Has(12, 16 * static_cast<size_t>(tables)))
    return Fail(why, "cut short in its table directory");
  std::optional<Table> head, maxp, hhea, hmtx, cmap, loca, glyf;
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t entry = 12 + 16 * static_cast<size_t>(i);
    const Table t{r.U32(entry + 8), r.U32(entry + 12)};
    if (!r.Has(t.offset, t.length))
      return Fail(why, "cut short: table " + std::to_string(i + 1) + " lies past the end");
    // If a tag occurs twice, the later entry replaces the earlier.
    switch (r.U32(entry)) {
      case 0x68656164:
        head = t;
        break;
      case 0x6D617870:
        maxp = t;
        break;
      case 0x68686561:
        hhea = t;
        break;
      case 0x686D7478:
        hmtx = t;
        break;
      case 0x636D6170:
        cmap = t;
        break;
      case 0x6C6F6361:
        loca = t;
        break;
      case 0x676C7966:
        glyf = t;
        break;
      default:
        break;
    }
  }
  if (!head || !maxp || !hhea || !hmtx || !cmap || !loca || !glyf)
    return Fail(why, "lacks a table the reader needs (head, maxp, hhea, hmtx, cmap, loca, glyf)");
  if (head->length < 54 || r.U32(head->offset + 12) != 0x5F0F3CF5 || r.U16(head->offset + 18) == 0)
    return Fail(why, "damaged head table");
  const uint32_t locaFormat = r.U16(head->offset + 50);
  if (locaFormat > 1) return Fail(why, "damaged head table");
  if (maxp->length < 6) return Fail(why, "damaged maxp table");
  const uint32_t glyphs = r.U16(maxp->offset + 4);
  if (glyphs == 0) return Fail(why, "holds no glyph");
  if (hhea->length < 36) return Fail(why, "damaged hhea table");
  const uint32_t metrics = r.U16(hhea->offset + 34);
  // The first metrics glyphs take 4 bytes, the rest 2: 100 glyphs with 98 full entries need 392 +
  // 4 = 396 bytes.
  if (metrics == 0 || metrics > glyphs ||
      4 * size_t{metrics} + 2 * size_t{glyphs - metrics} > hmtx->length)
    return Fail(why, "damaged hmtx table");
  if (!CheckCmap(r, *cmap)) return Fail(why, "damaged cmap table");
  const size_t entryBytes = locaFormat ? 4 : 2;
  // One entry more than there are glyphs, because a glyph ends where the next one starts.
  if ((size_t{glyphs} + 1) * entryBytes > loca->length) return Fail(why, "damaged loca table");
  std::vector<std::vector<uint32_t>> parts(glyphs);
  size_t start = 0;
  // Entry g closes glyph g - 1, so the loop includes g == glyphs. Short entries store half the
  // offset: 50 means byte 100. Equal neighbours mean a glyph without an outline, which is skipped.
  for (uint32_t g = 0; g <= glyphs; ++g) {
    const size_t at = loca->offset + g * entryBytes;
    const size_t offset = locaFormat ? r.U32(at) : size_t{r.U16(at)} * 2;
    if (offset < start || offset > glyf->length) return Fail(why, "damaged loca table");
    if (g > 0 && offset > start) {
      // Glyph g - 1 has an outline of offset - start bytes.
      const size_t begin = glyf->offset + start, end = glyf->offset + offset;
      // The contour count and bounding box fill ten bytes, which must be there before the count is
      // read.
      if (end - begin < 10) return Fail(why, "damaged glyph " + std::to_string(g - 1));
      const int contours = r.S16(begin);
      const bool ok = contours >= 0 ? CheckSimpleGlyph(r, begin, end, contours)
                                    : CheckCompositeGlyph(r, begin, end, glyphs, parts[g - 1]);
      if (!ok) return Fail(why, "damaged glyph " + std::to_string(g - 1));
    }
    start = offset;
  }
  // Runs after the loop because a glyph may use parts with higher numbers than its own.
  if (!CompositesNestSafely(parts))
    return Fail(why, "composite glyphs that contain themselves or nest too deep");
  return true;
}

}  // namespace brim
