#include "cli/help_text.h"

#include "zenbrio_version.h"

namespace zenbrio::cli {

std::string helpText() {
  return R"(Usage: zenbrio-convert [OPTION]... PICTURE...
Turns pictures (BMP, JPEG, GIF or PNG) into text art of full-width Japanese characters, the same
text that Zenbrio's window makes, one result file per picture.

  -w, --width N        target characters per line, 10 to 120 (default 40); the picture is cut
                       into square cells of (picture width / N) pixels, so the line can hold
                       more characters than the target (120 on a 451-pixel-wide picture gives
                       150); the target may not exceed the picture's width
  -b, --brightness N   0 to 100, 50 is neutral (default 50); lower is darker, higher lighter
  -s, --set GROUPS     the character groups, by their marks in any order (英数ひカギロ二) or by
                       comma-separated names (latin,digits,hiragana,katakana,greek,cyrillic,
                       kanji2); level-1 kanji are always in; default: level-1 kanji only
  -d, --database FILE  use this database file instead of the set's file
  -o, --output DIR     folder for the results (default: Results under the base folder);
                       "-" writes the text to standard output (one picture only)
  -e, --encoding ENC   cp932 (default: Shift-JIS with CR LF, the window's file) or utf-8
                       (LF line ends, no byte-order mark)
      --fit MODE       standard (default: the window's choice of characters by ink; also
                       classic) or shape (the window's 形を合わせる: characters that follow
                       the picture's shapes too, with no random pick)
      --base DIR       the base folder that holds CharDataBase and Results (default: the
                       current folder); both are made there when missing
  -j, --jobs N         pictures converted at once (default: the number of cores)
  -q, --quiet          no progress on standard error
  -h, --help           this usage, then exit 0
  -V, --version        the version, then exit 0

Databases: the set's database is CharDataBase/<marks>.dat under the base folder, for example
CharDataBase/＊＊ひ＊＊＊＊.dat for level-1 kanji and hiragana. When it is missing it is built
once (no display is needed) and saved there, where the window finds it too.

Results: cat.jpg gives cat.txt (the picture's name without its last three characters, then
"txt"); an existing result of that name is replaced. The same picture, width, brightness, fit
and database always give the same text, whatever the number of jobs or the order of the
pictures.

Exit status: 0 when every picture was converted; 1 when any picture failed (each one is named
on standard error, the others are still converted) or the database cannot be read; 2 for a
usage error.

Examples:
  zenbrio-convert -e utf-8 -o - cat.jpg        the text of cat.jpg on standard output
  zenbrio-convert -j 8 photos/*.jpg            every picture of a folder into Results/
  zenbrio-convert -s ひカ -w 80 cat.jpg         hiragana and katakana too, 80 characters a line
  zenbrio-convert --fit shape -w 120 cat.jpg   characters chosen by shape, 120 a line
)";
}

std::string versionText() {
  return "zenbrio-convert " ZENBRIO_VERSION "\n";
}

}  // namespace zenbrio::cli
