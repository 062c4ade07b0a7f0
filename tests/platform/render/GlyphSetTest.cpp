/*
 * Checks how text becomes the set of characters a font must supply. Decode turns UTF-8 into code
 * points, Add keeps the printable ones, and Ranges gives them as 16-bit pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/GlyphSet.h"

namespace brim {
namespace {

constexpr uint32_t R = GlyphSet::kReplacement;

TEST(GlyphSetTest, DecodesUtf8AndReplacesWhatIsMalformed) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<uint32_t> expected;
  };
  // Each malformed sequence here gives one replacement, whatever its length, and the good
  // character after it survives. Some literals are split because a hex escape swallows every hex
  // digit that follows, as in "\x80b".
  const Case cases[] = {
      {"ascii", "A1 ", {'A', '1', ' '}},
      {"hangul", "\xEB\xB2\x88\xED\x98\xB8", {0xBC88, 0xD638}},  // 번호
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"four bytes", "\xF0\x9F\x8E\xB1", {0x1F3B1}},
      {"lone continuation",
       "a\x80"
       "b",
       {'a', R, 'b'}},
      {"cut short at the end", "a\xEB\xB2", {'a', R}},
      {"broken in the middle",
       "\xEB"
       "A",
       {R, 'A'}},
      {"overlong",
       "\xC0\xAF"
       "x",
       {R, 'x'}},
      {"surrogate", "\xED\xA0\x80", {R}},
      {"beyond unicode", "\xF4\x90\x80\x80", {R}},
      {"invalid lead",
       "\xFF"
       "z",
       {R, 'z'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GlyphSet::Decode(c.text), c.expected);
  }
}

TEST(GlyphSetTest, KeepsPrintableCharactersOnceAndGivesRanges) {
  GlyphSet set;
  EXPECT_TRUE(set.Add("CAB\n\t"));
  EXPECT_FALSE(set.Add("ABC"));  // nothing new
  // Five characters went in, but the newline and the tab are not kept.
  EXPECT_EQ(set.size(), 3u);
  EXPECT_FALSE(set.Contains('\n'));
  EXPECT_TRUE(set.Add("Z\xF0\x9F\x8E\xB1"));  // beyond 16 bits: kept as the replacement
  EXPECT_TRUE(set.Contains(R));
  EXPECT_FALSE(set.Contains(0x1F3B1));
  // Pairs of first and last character in ascending order, closed by a zero. Neighbours merge
  // whatever order they were added in, so "CAB" gives A to C, and a lone Z is its own pair.
  EXPECT_EQ(set.Ranges(), (std::vector<uint16_t>{'A', 'C', 'Z', 'Z', static_cast<uint16_t>(R),
                                                 static_cast<uint16_t>(R), 0}));
  EXPECT_EQ(GlyphSet().Ranges(), (std::vector<uint16_t>{0}));
}

}  // namespace
}  // namespace brim
