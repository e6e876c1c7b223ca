#pragma once

#include <QString>

namespace zenbrio::test {

// The path of a file of tests/fixtures.
inline QString fixturePath(const QString& name) {
  return QStringLiteral(ZENBRIO_FIXTURES "/") + name;
}

}  // namespace zenbrio::test
