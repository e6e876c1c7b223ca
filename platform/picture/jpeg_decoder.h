#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// A JPEG through libjpeg-turbo. A thumbnail embedded in the metadata is never decoded, and a
// file whose scans are cut off is told from one that lacks only its end marker. A multi-scan
// (progressive) file keeps every coefficient of the picture until its last scan is read, so
// that buffer counts towards the size limit.
OpenedPicture openJpeg(const PictureBytes& bytes);

}  // namespace zenbrio
