#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under /usr as a package would, lists what it
# installed, validates the desktop entry and the metainfo, and runs the installed zenbrio
# without a display. Arguments: the build folder and the application id.
set -euo pipefail
build=$1
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$root" && find . -type f | sort)
usr="$root/usr"
expected=(
  bin/zenbrio
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/128x128/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
  share/man/man1/zenbrio.1.gz
  share/doc/zenbrio/copyright
  share/doc/zenbrio/changelog.gz
)
convert=false
if [[ -e "$usr/bin/zenbrio-convert" ]]; then
  convert=true
  expected+=(share/man/man1/zenbrio-convert.1.gz share/locale/ja/LC_MESSAGES/zenbrio-convert.mo)
fi
for file in "${expected[@]}"; do [[ -f "$usr/$file" ]] || fail "missing $file"; done

desktop-file-validate "$usr/share/applications/$id.desktop"
grep -qx 'Exec=zenbrio --folder "~/Zenbrio" %F' "$usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not start zenbrio in ~/Zenbrio with the files given"
grep -qx 'MimeType=image/bmp;image/jpeg;image/gif;image/png;' \
  "$usr/share/applications/$id.desktop" || fail "the desktop entry's kinds of picture"
grep -qx 'StartupWMClass=Zenbrio' "$usr/share/applications/$id.desktop" ||
  fail "the desktop entry's window class"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "the desktop entry's icon"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
for page in "$usr"/share/man/man1/*.gz; do
  warnings=$(zcat "$page" | groff -man -ww -z -K utf8 -Tutf8 2>&1)
  [[ -z "$warnings" ]] || fail "$(basename "$page"): $warnings"
done

# --help and --version need no display; anything else is one line on standard error, status 2.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
version=$("${headless[@]}" "$usr/bin/zenbrio" --version)
[[ "$version" =~ ^zenbrio\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
"${headless[@]}" "$usr/bin/zenbrio" --help | grep -q -- "--folder DIR" || fail "--help"
status=0
error=$("${headless[@]}" "$usr/bin/zenbrio" --bogus 2>&1 >/dev/null) || status=$?
[[ $status -eq 2 && $(wc -l <<<"$error") -eq 1 ]] || fail "--bogus gave status $status: $error"
if $convert; then
  # The installed command finds its Qt module, which a BMP needs, and converts without a display.
  module=$(cd "$root" && find . -name zenbrio-convert-qt.so)
  [[ -n "$module" ]] || fail "zenbrio-convert-qt.so was not installed"
  fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
  work=$(mktemp -d)
  # Its text goes to standard output, and nothing is left in the folder it ran in.
  mkdir "$work/here"
  text=$(cd "$work/here" && XDG_CACHE_HOME="$work/cache" LC_ALL=C.UTF-8 "${headless[@]}" \
    "$usr/bin/zenbrio-convert" -d "$fixtures/runs_of_31.dat" -w 10 "$fixtures/picture.bmp") ||
    fail "the installed zenbrio-convert failed"
  [[ -z "$(ls -A "$work/here")" ]] || fail "the installed zenbrio-convert left $(ls -A "$work/here")"
  rm -rf "$work"
  [[ $(wc -l <<<"$text") -eq 7 ]] || fail "the installed zenbrio-convert wrote '$text'"
  "${headless[@]}" "$usr/bin/zenbrio-convert" --version | grep -qx "zenbrio-convert [0-9.]*" ||
    fail "zenbrio-convert --version"
  # It speaks Japanese under a Japanese locale from the catalogue installed beside it.
  refusal=$(env -u LC_ALL -u LANGUAGE -u ZENBRIO_LOCALEDIR LANG=ja_JP.UTF-8 \
    "$usr/bin/zenbrio-convert" -w 200 x.jpg 2>&1 >/dev/null) || true
  [[ "$refusal" == *"--width は 10 から 120 までの整数で指定してください"* ]] ||
    fail "the installed zenbrio-convert said '$refusal' under ja_JP.UTF-8"
fi
echo "install test: all present and valid"
