#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs of it: both
# programs, valid desktop entries with Japanese names, icons, AppStream metainfo, man pages
# that list every option of --help, the MIME types of vorlane's own files (a list file told
# from other .csv files by its first bytes), and a new home seeded from the installed share/.
#   installed_tree_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$tmp/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"

for program in vorlane zarn; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  [ "$program" = vorlane ] || [ -x "$prefix/bin/$program-window" ] || fail "bin/$program-window is missing"
  [ -f "$share/$program/home/help.html" ] || fail "share/$program/home has no help page"
  entry="$share/applications/$program.desktop"
  desktop-file-validate "$entry" || fail "$entry does not validate"
  grep -q '^Name\[ja\]=' "$entry" || fail "$entry has no Japanese name"
  grep -q '^Comment\[ja\]=' "$entry" || fail "$entry has no Japanese comment"
  [ -f "$share/icons/hicolor/scalable/apps/$program.svg" ] || fail "no scalable icon of $program"
  for size in 16 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$program.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a $size px PNG"
  done
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$share/metainfo/$program.metainfo.xml" >/dev/null || fail "$program metainfo does not validate"
  # Every option the program's --help names stands in both man pages.
  options=$("$prefix/bin/$program" --help 2>&1 | grep -o -E '(^|[ (])--[a-z][a-z-]*' |
    sed -E 's/^[ (]//' | sort -u)
  [ -n "$options" ] || fail "$program --help names no option"
  for page in "$share/man/man1/$program.1" "$share/man/ja/man1/$program.1"; do
    [ -f "$page" ] || fail "$page is missing"
    text=$(sed 's/\\-/-/g' "$page")
    for option in $options; do
      grep -q -- "$option" <<<"$text" || fail "$page does not describe $option"
    done
  done
done
grep -q '^Categories=Network;WebBrowser;' "$share/applications/vorlane.desktop" ||
  fail "vorlane is not in Network;WebBrowser"
grep -q '^Categories=Network;FileTransfer;' "$share/applications/zarn.desktop" ||
  fail "zarn is not in Network;FileTransfer"
for type in x-scheme-handler/http x-scheme-handler/https application/x-vorlane-list \
  application/x-vorlane-site; do
  grep -q "^MimeType=.*$type;" "$share/applications/vorlane.desktop" ||
    fail "vorlane does not register for $type"
done

# MIME types: a vorlane list file, another comma-separated file and a site file.
update-mime-database "$share/mime"
files="$tmp/files"
mkdir -p "$files"
cp "$source/resources/home/vorlane/Vn_sh.csv" "$files/list.csv"
printf 'name,size\r\nphoto,12\r\n' >"$files/table.csv"
cp "$source/resources/home/vorlane/Pageif/Bing.kiv" "$files/site.kiv"
content_type() {
  XDG_DATA_HOME="$tmp/no-user-data" XDG_DATA_DIRS="$share:/usr/share" \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
[ "$(content_type "$files/list.csv")" = application/x-vorlane-list ] ||
  fail "a list file is $(content_type "$files/list.csv")"
[ "$(content_type "$files/table.csv")" = text/csv ] ||
  fail "another .csv file is $(content_type "$files/table.csv")"
[ "$(content_type "$files/site.kiv")" = application/x-vorlane-site ] ||
  fail "a site file is $(content_type "$files/site.kiv")"

# A new home receives the installed share/ files, not only the built-in copy.
echo '<!-- installed copy -->' >>"$share/zarn/home/help.html"
QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/bin/zarn" --home "$tmp/home" --headless --resume \
  --quiet >/dev/null 2>&1 || true
grep -q 'installed copy' "$tmp/home/help.html" || fail "the new home was not seeded from share/"
echo "installed tree complete"
