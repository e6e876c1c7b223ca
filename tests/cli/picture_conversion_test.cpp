/*
 * Checks that convertPicture gives the same text lines for a picture's bytes held in memory as for
 * its file, across several image formats, and that it refuses an unsupported kind with a message.
 */
#include "cli/picture_conversion.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/database/database_file.h"
#include "core/text/result_file.h"
#include "platform/files/database_files.h"
#include "platform/iconv_code_page_932.h"
#include "support/fixtures.h"

namespace zenbrio::cli {
namespace {

std::string fixture(const char* name) {
  return test::fixturePath(QString::fromLatin1(name)).toStdString();
}

// An unopenable file gives an empty string, so a missing fixture shows up only in the caller's
// checks.
std::string bytesOf(const char* name) {
  QFile file(test::fixturePath(QString::fromLatin1(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(PictureConversion, APictureHeldInMemoryConvertsAsItsFile) {
  const std::optional<CharDataBase> dataBase =
      readCharDataBaseFile(fixture("runs_of_31.dat"), codePage932());
  ASSERT_TRUE(dataBase);
  // The settings point into the optional above, which must therefore be checked first and outlive
  // every conversion.
  const RunSettings settings{.target = {.given = 10, .terminal = std::nullopt, .box = std::nullopt},
                             .conversion = {.dataBase = &*dataBase}};
  for (const char* name : {"cat.jpg", "png_alpha.png", "gif_interlaced.gif", "bmp_rle4.bmp"}) {
    const PictureText fromFile = convertPicture(PictureBytes::ofFile(fixture(name)), settings);
    const PictureText fromMemory = convertPicture(PictureBytes::ofMemory(bytesOf(name)), settings);
    // Ends the test with the refusal's reason, so the text of a failed file conversion is never
    // used as the reference.
    ASSERT_TRUE(fromFile.converted) << name << ": " << fromFile.refusal;
    EXPECT_EQ(textLines(fromMemory.conversion.text), textLines(fromFile.conversion.text)) << name;
  }
  const PictureText other =
      convertPicture(PictureBytes::ofMemory(bytesOf("not_ppm.tif")), settings);
  EXPECT_FALSE(other.converted);
  // In the catalogue's own language, none being chosen here.
  EXPECT_EQ(other.refusal, "the picture is of a kind that is not supported");
}

}  // namespace
}  // namespace zenbrio::cli
