#pragma once

// The texts that bench/peer_quality had the peers make: in the folder given, one file per
// picture, target, peer and variant, named "<picture>-<target>-<peer>-<plain|invert>.txt".
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace zenbrio::bench {

struct PeerText {
  std::string name;
  std::vector<QStringList> variants;  // plain, inverted
};

// The lines of a terminal text, its escape sequences left out.
inline QStringList terminalLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;?]*[A-Za-z]")));
  text.remove(QLatin1Char('\r'));
  QStringList lines = text.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

inline std::vector<PeerText> peerTexts(const QString& folder, const QString& picture, int target) {
  if (folder.isEmpty()) return {};
  const QString prefix = picture + QLatin1Char('-') + QString::number(target) + QLatin1Char('-');
  std::map<std::string, PeerText> found;
  const QDir dir(folder);
  for (const QString& file :
       dir.entryList({prefix + QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
    const QString rest = file.mid(prefix.size()).chopped(4);
    const QString peer = rest.section(QLatin1Char('-'), 0, -2);
    PeerText& text = found[peer.toStdString()];
    text.name = peer.toStdString();
    text.variants.push_back(terminalLines(dir.filePath(file)));
  }
  std::vector<PeerText> out;
  for (auto& [name, text] : found) out.push_back(std::move(text));
  return out;
}

}  // namespace zenbrio::bench
