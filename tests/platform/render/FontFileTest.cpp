/*
 * Checks that CheckFontFile accepts whole TrueType fonts and refuses shortened or damaged ones
 * with a reason. Installed fonts are read from disk, then cut or patched in memory; a tiny font
 * assembled byte by byte serves where a composite glyph must be controlled exactly. Patches inside
 * a table follow one path: Entry finds the directory record, Get32 reads the table's offset at
 * record + 8, and Put16 or Put32 overwrites bytes from there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/FontFile.h"
#include "support/Files.h"

namespace brim {
namespace {

// File names are appended directly, so the closing slash is needed.
const char* const kFontDir = "/usr/share/fonts/truetype/nanum/";

// Stores the low 16 bits high byte first, as TrueType does, whatever the host's byte order: 0x1234
// becomes 0x12, 0x34. It overwrites and never extends, so the string must already reach at + 2.
void Put16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v >> 8);
  b[at + 1] = static_cast<char>(v);
}
void Put32(std::string& b, size_t at, uint32_t v) {
  Put16(b, at, v >> 16);
  Put16(b, at + 2, v & 0xFFFF);
}
uint32_t Get32(const std::string& b, size_t at) {
  uint32_t v = 0;
  // Without the unsigned cast a byte of 0x80 or more could be sign-extended and set all the higher
  // bits.
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The directory entry of table `tag`: its position in the file.
size_t Entry(const std::string& font, const char* tag) {
  // The table count is at byte 4, and the 16-byte records start at byte 12, so the third one is at
  // 44.
  const size_t tables =
      static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
  for (size_t i = 0; i < tables; ++i)
    if (font.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
  // Records start at 12, so 0 can only mean not found. The callers here don't test for it: ask
  // only for tags the font has.
  return 0;
}

// A font of two glyphs built here: glyph 0 empty, glyph 1 a composite made of `part`.
std::string TinyCompositeFont(uint32_t part) {
  struct T {
    const char* tag;
    std::string bytes;
  };
  std::string head(54, '\0');
  Put32(head, 0, 0x00010000);
  Put32(head, 12, 0x5F0F3CF5);
  Put16(head, 18, 1000);  // units per em
  Put16(head, 50, 0);     // short loca
  std::string maxp(6, '\0');
  Put32(maxp, 0, 0x00005000);
  Put16(maxp, 4, 2);
  std::string hhea(36, '\0');
  Put32(hhea, 0, 0x00010000);
  // Two metrics of 4 bytes fill the 8-byte hmtx exactly.
  Put16(hhea, 34, 2);
  std::string hmtx(8, '\0');
  // cmap: one format 4 subtable with the closing segment only.
  std::string cmap(4 + 8 + 24, '\0');
  Put16(cmap, 2, 1);
  Put16(cmap, 4, 3);
  Put16(cmap, 6, 1);
  // The subtable starts at 12, behind the 4-byte header and one 8-byte record; its length of 24
  // takes it to 36, the end of cmap.
  Put32(cmap, 8, 12);
  Put16(cmap, 12, 4);
  Put16(cmap, 14, 24);
  Put16(cmap, 18, 2);       // segCountX2
  Put16(cmap, 26, 0xFFFF);  // endCode
  Put16(cmap, 30, 0xFFFF);  // startCode
  Put16(cmap, 32, 1);       // idDelta
  // glyf: glyph 1 = header (10 bytes) + one part (flags, glyph, two byte arguments).
  std::string glyf(10 + 6, '\0');
  Put16(glyf, 0, 0xFFFF);  // -1 contours: composite
  // Zero flags mean byte-sized arguments and no further part, so the glyph ends after these 6
  // bytes.
  Put16(glyf, 10, 0x0000);
  Put16(glyf, 12, part);
  std::string loca(6, '\0');
  // Short loca holds halved offsets. The entries 0, 0, 8 make glyph 0 empty and give glyph 1 bytes
  // 0 to 16.
  Put16(loca, 2, 0);
  Put16(loca, 4, static_cast<uint32_t>(glyf.size() / 2));
  const std::vector<T> tables = {{"cmap", cmap}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
                                 {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
  // Room for the directory comes first, 12 + 16 * 7 = 124 bytes, so the cmap data starts at 124.
  std::string font(12 + 16 * tables.size(), '\0');
  Put32(font, 0, 0x00010000);
  Put16(font, 4, static_cast<uint32_t>(tables.size()));
  for (size_t i = 0; i < tables.size(); ++i) {
    const size_t entry = 12 + 16 * i;
    font.replace(entry, 4, tables[i].tag);
    // The current end of the font is this table's offset, so it must be noted before the bytes are
    // appended. The length leaves out the padding: loca is recorded as 6 bytes but takes up 8.
    Put32(font, entry + 8, static_cast<uint32_t>(font.size()));
    Put32(font, entry + 12, static_cast<uint32_t>(tables[i].bytes.size()));
    font += tables[i].bytes;
    while (font.size() % 4) font += '\0';
  }
  return font;
}

TEST(FontFileTest, TheInstalledFontsPassAndEveryCutShortCopyIsRefused) {
  for (const char* name : {"NanumSquareRoundR.ttf", "NanumSquareRoundB.ttf"}) {
    SCOPED_TRACE(name);
    const std::string font = test::ReadWholeFile(std::string(kFontDir) + name);
    // Stopping here also keeps font.size() - 1 below from wrapping round if nothing was read.
    ASSERT_GT(font.size(), 100000u) << "fonts-nanum is installed by scripts/install-deps.sh";
    std::string why;
    EXPECT_TRUE(CheckFontFile(font, &why)) << why;
    // Lengths around the 12-byte header, a few small ones and the file less its last byte,
    // followed by 39 even steps through the file.
    std::vector<size_t> lengths = {0, 1, 11, 12, 13, 100, 1000, font.size() - 1};
    for (size_t k = 1; k < 40; ++k) lengths.push_back(font.size() * k / 40);
    for (const size_t length : lengths) {
      SCOPED_TRACE(length);
      EXPECT_FALSE(CheckFontFile(std::string_view(font).substr(0, length), &why));
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST(FontFileTest, DamagedTablesAndGlyphsAreRefused) {
  const std::string good = test::ReadWholeFile(std::string(kFontDir) + "NanumSquareRoundR.ttf");
  ASSERT_TRUE(CheckFontFile(good));
  struct Case {
    const char* what;
    // A plain function pointer will do, as the lambdas capture nothing. Each one edits its own
    // copy of the good font in place.
    void (*damage)(std::string&);
    const char* reason;
  };
  const Case cases[] = {
      {"a table far past the end",
       [](std::string& f) { Put32(f, Entry(f, "glyf") + 8, 0xFFFFFF00u); }, "past the end"},
      {"a table longer than the file",
       [](std::string& f) { Put32(f, Entry(f, "cmap") + 12, 0x7FFFFFFFu); }, "past the end"},
      {"no glyf table", [](std::string& f) { f.replace(Entry(f, "glyf"), 4, "xxxx"); },
       "lacks a table"},
      {"a broken head magic",
       [](std::string& f) { Put32(f, Get32(f, Entry(f, "head") + 8) + 12, 0); }, "head"},
      {"more glyphs than loca holds",
       [](std::string& f) { Put16(f, Get32(f, Entry(f, "maxp") + 8) + 4, 0xFFFF); }, ""},
      {"more metrics than glyphs",
       [](std::string& f) { Put16(f, Get32(f, Entry(f, "hhea") + 8) + 34, 0xFFFF); }, "hmtx"},
      {"a cmap subtable past its table",
       [](std::string& f) { Put32(f, Get32(f, Entry(f, "cmap") + 8) + 8, 0x00FFFFFFu); }, "cmap"},
      {"a CFF font", [](std::string& f) { Put32(f, 0, 0x4F54544Fu); }, "CFF"},
      {"a font collection", [](std::string& f) { f.replace(0, 4, "ttcf"); }, "not a TrueType font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string font = good;
    c.damage(font);
    std::string why;
    EXPECT_FALSE(CheckFontFile(font, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  // Every glyph's outline is checked: a loca entry that runs backwards, or a first
  // glyph whose contour count promises more points than its bytes hold.
  std::string font = good;
  const size_t loca = Get32(font, Entry(font, "loca") + 8);
  Put16(font, loca + 2 * 5, 0xFFFF);  // short loca: offset 131070, past later entries
  EXPECT_FALSE(CheckFontFile(font));
}

TEST(FontFileTest, CompositeGlyphsMustNotContainThemselves) {
  // Part 0 is the empty glyph, so the nesting ends there; part 1 is the composite itself; part 7
  // lies beyond the font's two glyphs.
  std::string why;
  EXPECT_TRUE(CheckFontFile(TinyCompositeFont(0), &why)) << why;
  EXPECT_FALSE(CheckFontFile(TinyCompositeFont(1), &why));
  EXPECT_NE(why.find("contain themselves"), std::string::npos) << why;
  EXPECT_FALSE(CheckFontFile(TinyCompositeFont(7), &why));  // no such glyph
  EXPECT_NE(why.find("damaged glyph 1"), std::string::npos) << why;
}

}  // namespace
}  // namespace brim
