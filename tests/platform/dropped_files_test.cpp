/*
 * Checks that droppedFilePaths keeps the local file URLs of a drop in their order, skips web
 * addresses, and returns plain paths with spaces and Japanese letters intact.
 */
#include "platform/dropped_files.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

namespace zenbrio {
namespace {

TEST(DroppedFiles, LocalFilesInTheirOrder) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/b.jpg")),
                QUrl(QStringLiteral("https://example.org/a.jpg")),
                QUrl::fromLocalFile(QStringLiteral("/p/写真 1.JPG"))});
  EXPECT_EQ(droppedFilePaths(data),
            (QStringList{QStringLiteral("/p/b.jpg"), QStringLiteral("/p/写真 1.JPG")}));
}

// Text that looks like a path is still no file.
TEST(DroppedFiles, DataWithoutFilesCarriesNone) {
  QMimeData data;
  data.setText(QStringLiteral("/p/a.jpg"));
  EXPECT_TRUE(droppedFilePaths(data).isEmpty());
}

}  // namespace
}  // namespace zenbrio
