#pragma once

#include <cstdint>
#include <string>

#include "core/cell_grid.h"
#include "core/char_data_base.h"
#include "core/char_grid.h"
#include "core/darkness.h"

namespace zenbrio {

// What the main window knows between its handlers: its folder and mode, the picture's name,
// and the last values of each step of the conversion. Texts are UTF-8.
struct WorkingState {
  std::string BasePath;
  int16_t WorkMode = 0;
  int16_t ImageSide = 0;  // twips
  std::string PictureName;

  CharGrid Grid;
  CharDataBase DataBase;
  CellDarkness Darkness;
  CellText Text;
};

}  // namespace zenbrio
