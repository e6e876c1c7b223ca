#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// A file as it was when something was made from it: kept layouts are used only while both the
// database file and the font file they were measured from are still what they were.
struct FileIdentity {
  uint64_t size = 0;
  uint64_t stamp = 0;  // the database file's content hash; the font file's modification time
  bool operator==(const FileIdentity&) const = default;
};

// What kept layouts were measured from.
struct LayoutOrigin {
  FileIdentity dataBase;
  std::string fontPath;
  FileIdentity font;
  bool operator==(const LayoutOrigin&) const = default;
};

struct KeptLayouts {
  LayoutOrigin origin;
  GlyphLayouts layouts;
  uint64_t hash = 0;  // of the layouts, as glyphLayoutsHash gives it
};

// A hash of `bytes` that any change of a single 8-byte word always changes.
uint64_t contentHash(std::string_view bytes);

// The bytes of a layouts file: a header (magic, version, origin, canvas side, layout sides,
// character count, payload hash), then the ink count of every block on the glyph canvas: for
// each side from 1 to MaxLayoutSide, the k x k blocks of every character in turn, in one byte
// each where the side's blocks are small enough, else two. Counts, not shares, so that the shares
// read back are the very floats measured.
std::string glyphLayoutBytes(const GlyphLayouts& layouts, const LayoutOrigin& origin);

// A hash of the layouts' ink counts, the same for layouts measured and read back: what is
// measured from the layouts can be kept under it.
uint64_t glyphLayoutsHash(const GlyphLayouts& layouts);

// Layouts no file holds more of: every character of every group.
constexpr uint64_t MaxLayoutFileBytes = 8u << 20;

// A layouts file found sound (form, version, hash, and no block with more ink than pixels)
// before it is known which characters it should be of, so that it can be checked while the
// database is still being read.
struct LayoutFile {
  LayoutOrigin origin;
  uint64_t hash = 0;                         // of the counts
  std::size_t count = 0;                     // characters
  std::shared_ptr<const std::string> bytes;  // the whole file
  std::string_view counts;                   // its end
};

// The layouts file `bytes` when it is sound; the counts are checked on up to `threads` threads.
std::optional<LayoutFile> readGlyphLayoutFile(std::string bytes, int threads = 1);

// The layouts of a sound file for `characters`, nothing when it holds another number of
// characters. The counts are kept, and each side's shares worked out from them when a
// conversion first uses that side.
std::optional<KeptLayouts> layoutsOfFile(const LayoutFile& file,
                                         const std::vector<std::string>& characters);

// The two above in turn: the layouts of a file for `characters`, with the origin it names;
// nothing when the file is of another form or version, holds another number of characters,
// ends early or goes on, fails its hash, or has a block with more ink than pixels.
std::optional<KeptLayouts> parseGlyphLayouts(std::string bytes,
                                             const std::vector<std::string>& characters,
                                             int threads = 1);

}  // namespace zenbrio
