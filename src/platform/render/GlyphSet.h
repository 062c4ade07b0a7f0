// The set of characters a font atlas must hold. Texts are decoded from UTF-8; a
// malformed sequence counts as U+FFFD (the replacement character), never as bytes
// read past the end. Only the Basic Multilingual Plane is kept: the atlas stores
// 16-bit characters, so anything above U+FFFF is drawn as the replacement too.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace brim {

class GlyphSet {
 public:
  static constexpr uint32_t kReplacement = 0xFFFD;

  // Code points of `text` in order.
  static std::vector<uint32_t> Decode(std::string_view text);

  // Adds the characters of `text` (control characters excepted); true when one was new.
  bool Add(std::string_view text);
  bool Add(uint32_t codepoint);
  bool Contains(uint32_t codepoint) const { return codepoints_.count(codepoint) != 0; }
  size_t size() const { return codepoints_.size(); }
  const std::set<uint32_t>& codepoints() const { return codepoints_; }

  // Closed ranges as a font atlas takes them: first, last, first, last, ..., 0.
  std::vector<uint16_t> Ranges() const;

 private:
  std::set<uint32_t> codepoints_;
};

}  // namespace brim
