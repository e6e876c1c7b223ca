#pragma once

#include <QImage>
#include <string>

namespace zenbrio::fuzz {

// An independent decode of a picture's bytes, for comparing with the program's own: Qt's
// readers, asked for the kind the program told from the first bytes, transparent parts laid on
// white; for a GIF, giflib reading the whole file at once, since Qt's reader paints on below
// the frame when broken data holds more pixels than the frame. `known` marks the pixels that decode
// defines: Qt leaves the pixels that run-length BMP data skips as whatever its memory held, so
// those are told apart by a walk of the runs of its own. Null when Qt cannot decode the bytes.
struct OracleDecode {
  QImage picture;  // Format_RGB32
  QImage known;    // Format_Grayscale8, non-zero where `picture` is defined; null: everywhere
};
OracleDecode oracleDecode(const std::string& bytes);

// Whether `taken` has the oracle's size and its pixels wherever the oracle defines them; the
// first pixel that differs goes to `where`.
bool sameAsOracle(const QImage& taken, const OracleDecode& oracle, std::string& where);

}  // namespace zenbrio::fuzz
