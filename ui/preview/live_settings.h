#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/conversion/conversion_settings.h"
#include "core/conversion/frame_memory.h"
#include "core/database/char_data_base.h"
#include "core/grid/char_grid.h"
#include "core/shape/glyph_layouts.h"
#include "ui/preview/preview_content.h"

namespace zenbrio {

// Everything one page of the live preview is made from: copies and shared values that a job on
// another thread reads while the main window goes on.
struct LiveSettings {
  QImage picture;
  CharGrid grid;
  // As the main window would convert, but for its database and layouts: the page's job points
  // the settings at the two below, which it shares.
  ConversionSettings conversion;
  std::shared_ptr<const CharDataBase> dataBase;
  std::shared_ptr<const GlyphLayouts> layouts;  // the database's, when by shape
  QString resultPath;       // where "変換実行" would write the text: the output menu offers it
  std::string pictureName;  // for the web page
  // The picture's file when it is an animation, which the preview then plays; empty otherwise.
  QString animationPath;
  // What the frames of an animation chose before, kept from one page to the next; the worker
  // makes one page at a time.
  std::shared_ptr<FrameMemory> frames;
  // Each cell's ink and paper too, and the page drawn in them (the preview's "カラー"); the
  // layouts are then there in either fit.
  bool colour = false;
};

// One page made from the settings: its text, and the A4 sheet painted to fit the viewport.
struct LivePage {
  std::shared_ptr<const PreviewContent> content;
  bool landscape = true;
  QImage sheet;
};

// Makes a page on any thread; nothing once `stop` is set, which it looks at between its steps.
using LiveJob = std::function<std::optional<LivePage>(const LiveSettings&, QSize viewport,
                                                      const std::atomic<bool>& stop)>;

}  // namespace zenbrio
