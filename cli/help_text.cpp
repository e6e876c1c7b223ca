/*
 * Holds the two fixed texts the command prints about itself. The usage goes through said, so it
 * follows the language set by chooseLanguage, which has to run first; before that the C library is
 * still in its "C" locale and the English text comes back. The version text is joined at compile
 * time and skips translation. Nothing here is computed from the option parser or the settings, so
 * a change to an option, a default or a limit elsewhere has to be carried into the usage by hand.
 */
#include "cli/help_text.h"

#include "cli/language.h"
#include "zenbrio_version.h"

namespace zenbrio::cli {

// The whole usage is one message, and its English text is the key under which dgettext looks up
// the translation. A change of even one space makes a different key, and a Japanese run then shows
// the English usage until the catalogue has the new text too. The form of said without values is
// used, so the text comes back as it stands, with no "%s" filled in.
std::string helpText() {
  // The raw literal begins right after the parenthesis, so no empty line precedes "Usage:", and
  // its last line end is part of the text. Quotes and backslashes need no escape, but a closing
  // parenthesis directly followed by a double quote would end it early. Some values repeat code:
  // the 11 characters of --chars stand for MinCharCount, the defaults of --animate and --frames
  // match MotionSettings, and NAME.0001.txt follows frameResultName. In the --width example, 451 /
  // 120 gives cells of 3 whole pixels, and 451 / 3 gives 150 characters.
  return said(R"(Usage: zenbrio-convert [OPTION]... PICTURE...
Turns pictures (BMP, JPEG, GIF or PNG) into text art of full-width Japanese characters, the same
text that Zenbrio's window makes. The text goes to standard output, one picture after another
with an empty line between them, or into one result file per picture with -o. A PICTURE "-"
is read from standard input.

  -w, --width N        target characters per line, 10 to 120; the picture is cut into square
                       cells of (picture width / N) pixels, so the line can hold more
                       characters than the target (120 on a 451-pixel-wide picture gives 150);
                       the target may not exceed the picture's width. Default: on a terminal
                       the largest target whose text fits it (COLUMNS and LINES, when set,
                       stand for its size), else 40
      --size WxH       instead of a target, the largest text within W characters a line and
                       H lines, the picture's aspect kept (at least 10 characters a line)
      --height N       the same within N lines, however many characters a line
  -b, --brightness N   0 to 100, 50 is neutral (default 50); lower is darker, higher lighter
  -s, --set GROUPS     the character groups, by their marks in any order (英数ひカギロ二) or by
                       comma-separated names (latin,digits,hiragana,katakana,greek,cyrillic,
                       kanji2); level-1 kanji are always in; default: level-1 kanji only
      --chars TEXT     one's own characters in place of the groups: full-width characters of
                       JIS X 0208, each given once, at least 11; their database is built once
                       and kept beside the others as chars-<16 hexadecimal digits>.dat
  -d, --database FILE  use this database file instead of the set's file
  -o, --output DIR     write one result file per picture into DIR, made with its parents when
                       missing (default: standard output, or Results under --base); "-" is
                       standard output
  -e, --encoding ENC   utf-8 (LF line ends, no byte-order mark) or cp932 (Shift-JIS with CR
                       LF, the window's file). Default: cp932 for result files; on standard
                       output utf-8, or cp932 when the locale's character set is Shift_JIS
      --fit MODE       standard (default: the window's choice of characters by ink; also
                       classic) or shape (the window's 形を合わせる: characters that follow
                       the picture's shapes too, with no random pick)
      --background=GROUND
                       what the text is read on: light (dark ink on light paper), dark (light
                       text on a dark background: the most ink where the picture is lightest)
                       or auto. Default: auto on a terminal, which is asked for its background
                       (dark when it does not answer), and for a page, whose background is
                       dark when the picture's mean grey is below the middle; light otherwise
      --invert         the same as --background=dark
      --color[=DEPTH]  each character in its cell's colour, by ANSI escapes: truecolor
                       (default), 256 or 16 colours; the characters stay the same
      --format FORMAT  text (default) or html: a whole web page (always UTF-8) that shows
                       the text in a Japanese fixed-pitch font, black on white (white on black
                       on a dark background), coloured with --color; result files end in .html;
                       several pictures on standard output make one page, a section for each
                       under its name
      --base DIR       the base folder that holds CharDataBase and Results, both made there
                       when missing; the results go to Results unless -o is given
                       (default: databases in ~/.cache/zenbrio, nothing in the current folder)
  -j, --jobs N         pictures converted at once (default: the number of cores)
      --animate=on|off off: a moving picture (an animated GIF; a video, MP4, WebM, MKV or
                       MOV) gives its first frame only. On (default): on a terminal it plays
                       in place at its own timing, a GIF looping as it says, a video once,
                       dropping frames rather than falling behind; with --format html it
                       gives one page that plays its frames, with a pause button
      --frames all|first  off a terminal, every frame (with -o as NAME.0001.txt,
                       NAME.0002.txt, ...; on standard output separated by form feeds) or
                       the first only (default)
      --duration SECONDS  a play on a terminal ends after this long
      --speed FACTOR   a play runs this many times as fast as the picture's own timing
  -q, --quiet          nothing on standard error but errors
  -h, --help           this usage, then exit 0
  -V, --version        the version, then exit 0

Databases: the set's database is CharDataBase/<marks>.dat under $XDG_CACHE_HOME/zenbrio
(~/.cache/zenbrio when it is not set) or under --base, for example ＊＊ひ＊＊＊＊.dat for
level-1 kanji and hiragana. When it is missing it is built once (no display is needed) and
saved there; with --base the window finds it too.

Results: cat.jpg gives cat.txt (or cat.html), the picture's name without its extension; an
existing result of that name is replaced. In one run, a later picture whose result would have
the name of an earlier one's is refused. The same picture, width, brightness, fit and
database always give the same text, whatever the number of jobs or the order of the pictures.

Exit status: 0 when every picture was converted; 1 when any picture failed (each one is named
on standard error, the others are still converted) or the database cannot be read; 2 for a
usage error. A reader that stops reading (| head) ends the run quietly.

Examples:
  zenbrio-convert cat.jpg                      cat.jpg on this terminal, as large as fits
  zenbrio-convert --color cat.jpg              in colour, for the terminal's background
  curl -s https://example.org/cat.png | zenbrio-convert -w 60 - | less
                                               a picture from a pipe, 60 characters a line
  zenbrio-convert --format html --color -o web cat.jpg
                                               web/cat.html, a page for the browser
  zenbrio-convert -j 8 -o out photos/*.jpg     every picture of a folder into out/
  zenbrio-convert -s ひカ -w 80 cat.jpg         hiragana and katakana too, 80 characters a line
  zenbrio-convert --fit shape -w 120 cat.jpg   characters chosen by shape, 120 a line
  zenbrio-convert --size 60x20 cat.jpg         within 60 characters a line and 20 lines
)");
}

// Does not go through said, so the line reads the same in every language and does not depend on
// chooseLanguage having been called. The line end is included, as in helpText, so a caller can
// write the result unchanged.
std::string versionText() {
  // Adjacent literals are joined by the compiler, so ZENBRIO_VERSION must expand to a quoted
  // string literal; a bare number or a variable would not compile here.
  return "zenbrio-convert " ZENBRIO_VERSION "\n";
}

}  // namespace zenbrio::cli
