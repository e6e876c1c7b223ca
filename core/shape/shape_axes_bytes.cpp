/*
 * Turns a list of axes into one string of bytes and back. The writer builds the body first,
 * because the header carries its hash; the parser takes the fields in the same order and gives up
 * at the first that does not fit. A change to the order or width of a field must be made on both
 * sides, with a new Version.
 */
#include "core/shape/shape_axes_bytes.h"

#include <algorithm>
#include <cmath>

#include "core/shape/byte_fields.h"
#include "core/shape/glyph_layout_bytes.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

namespace {

constexpr std::string_view Magic = "ZBSHAPEA";
constexpr uint32_t Version = 1;

// `turn` gets no count of its own, being blocks times dims long: 9 blocks with 2 dims make 18
// floats.
void writeAxes(ByteWriter& out, const ShapeAxes& axes) {
  out.number(static_cast<uint32_t>(axes.key.weights.size()));
  out.number(static_cast<uint32_t>(axes.key.blur.size()));
  out.number(static_cast<uint32_t>(axes.dims));
  out.real(axes.key.pair);
  for (double w : axes.key.weights) out.real(w);
  for (float w : axes.key.blur) out.real(w);
  for (float t : axes.turn) out.real(t);
}

bool isSquare(uint32_t blocks) {
  for (uint32_t side = 1; side <= MaxLayoutSide; ++side)
    if (side * side == blocks) return true;
  return false;
}

// No more than the file still holds is made room for.
template <typename T>
bool readReals(ByteReader& in, std::size_t count, std::vector<T>& reals) {
  // Dividing the bytes left, rather than multiplying `count`, cannot overflow, and a false count
  // is refused before `resize` allocates.
  if (in.rest().size() / sizeof(T) < count) return false;
  reals.resize(count);
  for (T& r : reals)
    if (!in.real(r) || !std::isfinite(r)) return false;
  return true;
}

bool readAxes(ByteReader& in, ShapeAxes& axes) {
  uint32_t blocks = 0, blur = 0, dims = 0;
  if (!in.number(blocks) || !in.number(blur) || !in.number(dims) || !in.real(axes.key.pair))
    return false;
  // The odd count also rules out an empty blur, and dims within 1 to blocks bounds the turn's
  // length.
  if (!isSquare(blocks) || blur % 2 != 1 || dims < 1 || dims > blocks ||
      !std::isfinite(axes.key.pair))
    return false;
  axes.dims = static_cast<int>(dims);
  return readReals(in, blocks, axes.key.weights) && readReals(in, blur, axes.key.blur) &&
         readReals(in, std::size_t{blocks} * dims, axes.turn);
}

}  // namespace

std::string shapeAxesBytes(const std::vector<ShapeAxes>& all, uint64_t layoutsHash) {
  ByteWriter body;
  for (const ShapeAxes& axes : all) writeAxes(body, axes);
  ByteWriter out;
  out.bytes(Magic);
  out.number(Version);
  out.number(layoutsHash);
  out.number(static_cast<uint32_t>(all.size()));
  out.number(contentHash(body.text()));
  out.bytes(body.text());
  return std::move(out.text());
}

std::optional<std::vector<ShapeAxes>> parseShapeAxes(std::string_view bytes, uint64_t layoutsHash) {
  ByteReader in(bytes);
  std::string_view magic;
  uint32_t version = 0, count = 0;
  uint64_t origin = 0, hash = 0;
  // The order matters: `rest` is the body alone only once the hash has been read, and `count` is
  // bounded before it sizes the vector.
  if (!in.bytes(Magic.size(), magic) || magic != Magic || !in.number(version) ||
      version != Version || !in.number(origin) || origin != layoutsHash || !in.number(count) ||
      count > MaxKeptAxes || !in.number(hash) || contentHash(in.rest()) != hash)
    return std::nullopt;
  std::vector<ShapeAxes> all(count);
  for (ShapeAxes& axes : all)
    if (!readAxes(in, axes)) return std::nullopt;
  // A matching hash does not prove that `count` agrees with the body.
  if (!in.rest().empty()) return std::nullopt;
  return all;
}

}  // namespace zenbrio
