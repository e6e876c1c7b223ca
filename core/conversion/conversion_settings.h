#pragma once

#include <variant>

#include "core/conversion/convert.h"
#include "core/database/char_data_base.h"
#include "core/shape/glyph_layouts.h"
#include "core/shape/shape_fit.h"

namespace zenbrio {

// The brightness a conversion takes: 50 is neutral, lower darker, higher lighter.
constexpr int MinBrightness = 0;
constexpr int MaxBrightness = 100;

// Everything a person can set for a conversion, in whichever front end. Each front end fills
// one from its controls or options and hands it to makeRequest, which checks it and makes the
// request; the front end keeps for itself only what is no conversion setting (where results
// go, how many pictures at a time, the output's format).
//
// To add an option:
// 1. a field here, with the default that keeps today's results;
// 2. its check in settingsFault (conversion_settings.cpp), with a SettingsFault of its own when
//    some values are refused, and its use where makeRequest fills the ConversionRequest (a
//    field there too when convert() needs it);
// 3. one line in each front end: FormMain::conversionSettings (ui/main_window/
//    form_main_convert.cpp; the live preview takes the same value), the option's case in
//    cli/convert_options.cpp (ConvertOptions::conversion is handed on whole), and zb_convert
//    (web/module/module_exports.cpp) with its argument from web/page/page.js.
struct ConversionSettings {
  // Characters per line, from MinTarget to MaxTarget; the grid on a picture comes from it.
  int target = 40;
  int brightness = 50;  // 0 to 100
  Fit fit = Fit::Standard;
  // The database of the chosen character groups, which the front end loads (the core reads no
  // files), and for Fit::Shape its layouts of ink. Neither is owned here.
  const CharDataBase* dataBase = nullptr;
  const GlyphLayouts* layouts = nullptr;
  // Tuning of the shape fit; none: the one for the ground (shapeFitFor).
  std::optional<ShapeFit> shape{};
  bool invert = false;  // the most ink where the picture is lightest
  // The same where the picture is mostly dark (mostlyDark), for a page that takes its ground
  // from its picture.
  bool invertDarkPicture = false;
  bool colours = false;  // each cell's mean colour too
  // 0: up to ConversionThreads as the machine allows; 1: the calling thread only.
  int threads = 0;
  // Each cell's ink and paper too, fitted to its character's ink in `layouts` (needed then in
  // either fit), with the fit's tuning.
  bool colourPairs = false;
  ColourFit colourFit{};
  // With two colours a cell by shape, for a text drawn in the sixteen standard colours alone:
  // each cell's character chosen again with its pair of them (chooseStandardCells).
  bool standardColours = false;
  // For the frames of a sequence (an animation, a video, a camera), what the frames before
  // chose, kept by the front end and updated by each conversion; none: a picture on its own.
  FrameMemory* frames = nullptr;
};

// Why settings cannot make a request.
enum class SettingsFault {
  TargetOutOfRange,
  BrightnessOutOfRange,
  NoDataBase,  // none, or fewer than MinCharCount characters
  NoLayouts,   // by shape, or with two colours a cell, without the database's layouts
  NegativeThreads,
};

// What is wrong with the settings, the first fault in the order above; nothing when they make
// a request.
std::optional<SettingsFault> settingsFault(const ConversionSettings& settings);

// The request the settings ask for, or why they cannot make one. The request refers to the
// settings' database and layouts, which must outlive it.
std::variant<ConversionRequest, SettingsFault> makeRequest(const ConversionSettings& settings);

}  // namespace zenbrio
