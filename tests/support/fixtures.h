#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace zenbrio::test {

// The path of a file of tests/fixtures.
inline QString fixturePath(const QString& name) {
  return QStringLiteral(ZENBRIO_FIXTURES "/") + name;
}
inline QString fixture(const char* name) {
  return fixturePath(QString::fromLatin1(name));
}

// A copy of jpeg_420.jpg in the current folder whose frame header claims `width` x `height`
// pixels; its full path.
inline QString jpegClaiming(const char* name, int width, int height) {
  QFile in(fixturePath(QStringLiteral("jpeg_420.jpg")));
  if (!in.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = in.readAll();
  const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  if (frame < 0) return {};
  bytes[frame + 5] = static_cast<char>(height >> 8);
  bytes[frame + 6] = static_cast<char>(height);
  bytes[frame + 7] = static_cast<char>(width >> 8);
  bytes[frame + 8] = static_cast<char>(width);
  QFile out(QString::fromLatin1(name));
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
  return QDir::current().filePath(QString::fromLatin1(name));
}

}  // namespace zenbrio::test
