#include "core/picture/video_kind.h"

#include <algorithm>
#include <array>

namespace zenbrio {

namespace {

using namespace std::string_view_literals;

// The boxes an ISO or QuickTime file may begin with, after the box's four bytes of size.
constexpr std::array<std::string_view, 5> FirstBoxes = {"ftyp"sv, "moov"sv, "mdat"sv, "wide"sv,
                                                        "free"sv};
// Brands of still pictures in the same boxes.
constexpr std::array<std::string_view, 6> StillBrands = {"heic"sv, "heix"sv, "mif1"sv,
                                                         "msf1"sv, "avif"sv, "avis"sv};
constexpr std::string_view Matroska = "\x1A\x45\xDF\xA3"sv;

}  // namespace

bool isVideoFile(std::string_view first) {
  if (first.starts_with(Matroska)) return true;
  if (first.size() < VideoKindBytes) return false;
  const std::string_view box = first.substr(4, 4), brand = first.substr(8, 4);
  if (std::find(FirstBoxes.begin(), FirstBoxes.end(), box) == FirstBoxes.end()) return false;
  return box != "ftyp" ||
         std::find(StillBrands.begin(), StillBrands.end(), brand) == StillBrands.end();
}

}  // namespace zenbrio
