#pragma once

#include <cstdint>
#include <vector>

#include "core/database/char_data_base.h"
#include "core/picture/pixel_view.h"

namespace zenbrio {

// Side of the square glyph canvas in pixels.
constexpr int GlyphSide = 55;

// The pixels whose red component is 0; green and blue are not looked at.
int countInk(const PixelView& glyph);

// Before the first glyph: every ink count lies between 0 and the canvas's 3025 pixels.
void resetInkRange(CharDataBase& dataBase);
// Stores the ink of CharList(index) and widens DotsMax and DotsMin to it.
void recordInk(CharDataBase& dataBase, int index, int ink);

// The percentage to show after each glyph of `count`: for glyph j the smallest d of 1 to 100
// for which floor(count / 100 * d) is j, or 0 when the text stays as it is.
std::vector<int> progressPercents(int count);

// Sorts CharList and CharDots by ascending ink with the exchange sort that every stored
// database was made with. It is not stable, and the order among equal inks decides where the
// conversion finds each character, so no other sort may stand in for it.
CharDataBase sortByInk(CharDataBase dataBase);

}  // namespace zenbrio
