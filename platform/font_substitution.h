#pragma once

namespace zenbrio {

// The layouts name the Windows fonts "ＭＳ ゴシック", "ＭＳ　ゴシック" and "ＭＳ Ｐゴシック";
// they are drawn here with the IPA fonts of the same metrics, or the nearest installed
// Japanese gothic of the same kind.
void installFontSubstitutions();

}  // namespace zenbrio
