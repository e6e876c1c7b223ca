/*
 * Ties the shape axes of a set of layouts to a hidden file beside their database, by handing the
 * layouts one callback that reads the file and one that writes it.
 */
#include "platform/glyphs/shape_axes_file.h"

#include <optional>
#include <vector>

#include "core/shape/shape_axes_bytes.h"
#include "platform/files/whole_file.h"

namespace zenbrio {

std::string keptShapeAxesPath(const std::string& dataBasePath) {
  // "/a/b.db" gives "/a/.b.db.shapes".
  const std::size_t slash = dataBasePath.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return dataBasePath.substr(0, name) + "." + dataBasePath.substr(name) + ".shapes";
}

void keepShapeAxesIn(const GlyphLayouts& layouts, const std::string& path, uint64_t layoutsHash) {
  // The callbacks run after this function has returned, so they capture the path and the hash by
  // value. An empty list from the reader stands for nothing kept.
  layouts.shapeAxes().keepIn({
      .read =
          [path, layoutsHash] {
            std::string bytes;
            if (!readWholeFile(path, bytes, MaxShapeAxesFileBytes)) return std::vector<ShapeAxes>();
            return parseShapeAxes(bytes, layoutsHash).value_or(std::vector<ShapeAxes>());
          },
      .write =
          [path, layoutsHash](const std::vector<ShapeAxes>& all) {
            writeWholeFile(path, shapeAxesBytes(all, layoutsHash));
          },
  });
}

}  // namespace zenbrio
