#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into a temporary DESTDIR and checks the result with
# the tools desktops and Debian read it with: the desktop entry with
# desktop-file-validate, the AppStream file with appstreamcli, the MIME type
# with update-mime-database, the manual page with man; and the installed
# program must run and give the version every file states.
#
# check_install.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
id=org.tallyport.tallyport
prefix=/usr

stage=$(mktemp -d "${TMPDIR:-/tmp}/tallyport-install.XXXXXX") || exit 1
trap 'rm -rf "$stage"' EXIT
root=$stage$prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Runs a check whose every word of output is a finding: it passes only when
# it exits 0 and says nothing.
quiet() {
    what=$1
    shift
    if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
        fail "$what"
        printf '%s\n' "$output" | sed 's/^/    /'
    fi
}

if ! DESTDIR=$stage "$cmake" --install "$build" --prefix "$prefix" >"$stage/install.log" 2>&1; then
    cat "$stage/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
mimetype=$root/share/mime/packages/$id.xml
icon=$root/share/icons/hicolor/scalable/apps/$id.svg
manpage=$root/share/man/man1/tallyport.1.gz
doc=$root/share/doc/tallyport
for file in "$root/bin/tallyport" "$desktop" "$metainfo" "$mimetype" "$icon" "$manpage" \
    "$doc/copyright" "$doc/changelog.Debian.gz"; do
    [ -f "$file" ] || fail "not installed: ${file#"$stage"}"
done
[ "$failures" -eq 0 ] || exit 1

# The program runs from where it is installed, and every file names its
# version.
version=$("$root/bin/tallyport" --version) || fail "tallyport --version"
version=${version#Tallyport }
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream file has no release $version"
zcat "$manpage" | grep -q "^\.TH TALLYPORT 1 .*\"Tallyport $version\"" ||
    fail "the manual page is not that of Tallyport $version"

# The windows library lies in the program's private folder, and the installed
# program loads it from there (not from the build tree): a report's PDF is
# printed through it.
library=$(find "$root/lib" -path '*/tallyport/libtallyport-windows.so')
[ -f "$library" ] || fail "not installed: lib/.../tallyport/libtallyport-windows.so"
"$root/bin/tallyport" create-demo --home "$stage/home" || fail "tallyport create-demo"
if ! LD_DEBUG=files LD_DEBUG_OUTPUT="$stage/ld" "$root/bin/tallyport" report index \
    --pdf "$stage/index.pdf" --home "$stage/home" 2>/dev/null || [ ! -s "$stage/index.pdf" ]; then
    fail "the installed tallyport report index --pdf"
fi
loaded=$(sed -n 's/.*file=\([^ ]*libtallyport-windows\.so\) .*/\1/p' "$stage"/ld.* | head -n 1)
[ "$(realpath "$loaded" 2>/dev/null)" = "$(realpath "$library")" ] ||
    fail "the installed program loaded '$loaded', not ${library#"$stage"}"

# So does the online library, which fetch-quotes runs in (here it finds no
# quote source and says so, once the library is loaded).
online=$(find "$root/lib" -path '*/tallyport/libtallyport-online.so')
[ -f "$online" ] || fail "not installed: lib/.../tallyport/libtallyport-online.so"
LD_DEBUG=files LD_DEBUG_OUTPUT="$stage/ld-online" "$root/bin/tallyport" fetch-quotes --dry-run \
    --home "$stage/home" >/dev/null 2>&1
loaded=$(sed -n 's/.*file=\([^ ]*libtallyport-online\.so\) .*/\1/p' "$stage"/ld-online.* |
    head -n 1)
[ "$(realpath "$loaded" 2>/dev/null)" = "$(realpath "$online")" ] ||
    fail "the installed fetch-quotes loaded '$loaded', not ${online#"$stage"}"

# The desktop entry: valid, opens a data file given by a file manager, and
# names the installed icon and the data files' MIME type.
quiet "desktop-file-validate $id.desktop" desktop-file-validate "$desktop"
grep -qx 'Exec=tallyport %f' "$desktop" || fail "the desktop entry does not start tallyport %f"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -qx 'MimeType=application/x-tallyport-data;' "$desktop" ||
    fail "the desktop entry does not open application/x-tallyport-data"
grep -qx 'GenericName=Portfolio Tracker' "$desktop" || fail "GenericName"
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "Categories"

# The AppStream file: valid without the network, with not even a pedantic
# note, launching the entry and naming the licence.
if ! output=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
    printf '%s\n' "$output" | grep -q '^[EWIP]:'; then
    fail "appstreamcli validate --pedantic $id.metainfo.xml"
    printf '%s\n' "$output" | sed 's/^/    /'
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream file does not launch $id.desktop"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
    fail "the AppStream file names no licence"

# The MIME type: the database tool reads it and gives .wat files the type,
# whatever the letter case of the name (globs match without regard to it).
mkdir -p "$stage/mime/packages" && cp "$mimetype" "$stage/mime/packages/"
# (It notes a folder outside the search path; this one is searched.)
quiet "update-mime-database" env XDG_DATA_HOME="$stage" XDG_DATA_DIRS="$stage" \
    update-mime-database "$stage/mime"
grep -q '^50:application/x-tallyport-data:\*\.wat$' "$stage/mime/globs2" ||
    fail "update-mime-database did not give *.wat the type application/x-tallyport-data"
grep -q 'x-tallyport-data' "$stage/mime/magic" ||
    fail "update-mime-database did not take the data files' content rule"
[ -f "$stage/mime/application/x-tallyport-data.xml" ] ||
    fail "update-mime-database did not register application/x-tallyport-data"

# The manual page renders without a warning, and says what the program is.
if ! output=$(MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null) || [ -n "$output" ]; then
    fail "man --warnings -l tallyport.1.gz"
    printf '%s\n' "$output" | sed 's/^/    /'
fi
# mandoc's lint is stricter: a date it cannot parse, a section out of order.
quiet "mandoc -Tlint tallyport.1" sh -c "zcat '$manpage' | mandoc -Tlint"
MANWIDTH=80 man -l "$manpage" 2>/dev/null | grep -q 'tallyport - keep track of a private investment portfolio' ||
    fail "the manual page has no NAME line"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "The installed tree passed every check."
