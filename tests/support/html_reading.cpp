/*
 * Reads a saved web page back in two ways: as structure, through a Python script whose JSON is
 * parsed here, and as a picture, through a screenshot by headless Chromium. The plain line texts
 * are then taken from the structure without running anything more. Both outside programs have a
 * time limit, and one that does not start or finish in time yields an empty object or a null image
 * instead of an error.
 */
#include "support/html_reading.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QUrl>

namespace zenbrio::test {

namespace {

// Reads the page with the standard library's HTML parser and prints what it found as JSON.
constexpr const char* Reader = R"(
import html.parser, json, re, sys
class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.found = {"doctype": "", "lang": "", "title": "", "pres": 0, "font": "", "lines": []}
        self.at = []
        self.colour = ""
        self.style = ""
    def handle_decl(self, decl):
        self.found["doctype"] = decl
    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag not in ("meta", "link", "br"): self.at.append(tag)
        if tag == "html": self.found["lang"] = attrs.get("lang", "")
        if tag == "pre":
            self.found["pres"] += 1
            self.found["lines"] = [[]]
        if tag == "span":
            self.colour = re.sub(r"^color:", "", attrs.get("style", ""))
    def handle_endtag(self, tag):
        if self.at and self.at[-1] == tag: self.at.pop()
        if tag == "span": self.colour = ""
    def handle_data(self, data):
        where = self.at[-1] if self.at else ""
        if where == "title": self.found["title"] += data
        if where == "style": self.style += data
        if "pre" not in self.at: return
        for k, piece in enumerate(data.split("\n")):
            if k > 0: self.found["lines"].append([])
            if piece: self.found["lines"][-1].append({"color": self.colour, "text": piece})
page = Page()
page.feed(open(sys.argv[1], encoding="utf-8").read())
font = re.search(r"pre\s*\{[^}]*font-family:\s*([^;]+);", page.style)
page.found["font"] = font.group(1) if font else ""
print(json.dumps(page.found))
)";

}  // namespace

// The script keeps a stack of open tags, so text in a span inside the pre still counts as the
// pre's. Each line feed opens a new line: "ab\ncd" in one span gives two lines of one run each,
// both in the span's colour.
QJsonObject parsedPage(const QString& path) {
  QProcess python;
  // With -c, the argument after the script reaches it as sys.argv[1].
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(Reader), path});
  if (!python.waitForFinished(30000)) return {};
  // If the script fails before printing, the empty output parses to a null document, whose object
  // is empty.
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QStringList pageLines(const QJsonObject& page) {
  QStringList lines;
  // A line without runs still adds an empty string, so positions in the list match the lines of
  // the page.
  for (const QJsonValue& line : page.value(QStringLiteral("lines")).toArray()) {
    QString text;
    for (const QJsonValue& run : line.toArray())
      text += run.toObject().value(QStringLiteral("text")).toString();
    lines << text;
  }
  return lines;
}

QImage chromiumShot(const QString& path, int width, int height) {
  const QString shot = QDir::current().absoluteFilePath(QStringLiteral("chromium-shot.png"));
  // Removed first, so that a run that writes no picture gives a null image and not the shot of an
  // earlier call.
  QFile::remove(shot);
  // The profile folder lies in the current folder, which keeps the run apart from the user's own
  // browser profile.
  QStringList arguments = {QStringLiteral("--headless"),
                           QStringLiteral("--disable-gpu"),
                           QStringLiteral("--hide-scrollbars"),
                           QStringLiteral("--user-data-dir=") +
                               QDir::current().absoluteFilePath(QStringLiteral("chromium")),
                           QStringLiteral("--window-size=%1,%2").arg(width).arg(height),
                           QStringLiteral("--screenshot=") + shot,
                           QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()};
  // Chromium refuses to run as root inside its sandbox.
  if (geteuid() == 0) arguments.prepend(QStringLiteral("--no-sandbox"));
  QProcess chromium;
  chromium.start(QStringLiteral("chromium"), arguments);
  if (!chromium.waitForFinished(60000)) return {};
  return QImage(shot);
}

}  // namespace zenbrio::test
