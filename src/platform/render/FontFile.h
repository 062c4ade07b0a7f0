// FontFile: checks a TrueType font file before it is handed to the UI library, whose
// font reader trusts every offset in the file: a cut-short or damaged file would make
// it read past the end (a crash, or an assertion inside the library). A font that fails
// is refused with a log line by the caller, and the built-in font is used.
//
// Checked: the table directory and every table within the file; the tables the reader
// uses (head, maxp, hhea, hmtx, cmap, loca, glyf) present and of consistent sizes; each
// character map's subtable within its table; each glyph's outline (contours, flags,
// coordinates, the parts of a composite glyph) within its own bytes. Only single
// TrueType-outline fonts pass (no collections, no CFF outlines).
#pragma once

#include <string>
#include <string_view>

namespace brim {

// True when `data` is a font the UI library can read safely; otherwise false with the
// reason in `why`.
bool CheckFontFile(std::string_view data, std::string* why = nullptr);

}  // namespace brim
