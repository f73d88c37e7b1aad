#!/usr/bin/env bash
# Checks an installed tree (PREFIX is /usr of a scratch root): the programs
# run and print their version, and the desktop entry, icons, metadata and man
# pages are where desktops and man look. Usage: check-layout.sh PREFIX [gui|cli]
set -euo pipefail
prefix=${1:?prefix}
kind=${2:-gui}
id=kr.lantree.Cuewright
fail=0
want() {
    if [ ! -s "$prefix/$1" ]; then
        echo "missing: $prefix/$1"
        fail=1
    fi
}
version() {
    local out
    if ! out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/$1" --version 2>&1) || ! grep -Eq "^$1 [0-9]+\.[0-9]+\.[0-9]+$" <<<"$out"; then
        echo "$1 --version: '$out'"
        fail=1
    else
        echo "$out"
    fi
}

want bin/cuewright-sami
want share/man/man1/cuewright-sami.1.gz
want share/doc/cuewright/copyright
version cuewright-sami
if [ "$kind" = gui ]; then
    want bin/cuewright
    want share/man/man1/cuewright.1.gz
    want share/applications/$id.desktop
    want share/metainfo/$id.metainfo.xml
    want share/mime/packages/$id.xml
    want share/icons/hicolor/scalable/apps/$id.svg
    for size in 16 22 24 32 48 64 128 256; do
        want share/icons/hicolor/${size}x${size}/apps/$id.png
    done
    want share/cuewright/translations/cuewright_en.qm
    version cuewright
    # The installed program finds its English, and stays Korean under ko.
    for lang in en_US.UTF-8:'The subtitle to open' ko_KR.UTF-8:'열 자막 파일'; do
        if ! env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="${lang%%:*}" QT_QPA_PLATFORM=offscreen \
            "$prefix/bin/cuewright" --help | grep -q "${lang#*:}"; then
            echo "cuewright --help under ${lang%%:*}: no '${lang#*:}'"
            fail=1
        fi
    done
    desktop=$prefix/share/applications/$id.desktop
    if [ -s "$desktop" ]; then
        grep -qx 'Exec=cuewright %f' "$desktop" || { echo "desktop entry: no 'Exec=cuewright %f'"; fail=1; }
        grep -qx "Icon=$id" "$desktop" || { echo "desktop entry: no 'Icon=$id'"; fail=1; }
        grep -qx 'MimeType=application/x-sami;' "$desktop" || { echo "desktop entry: no SAMI type"; fail=1; }
    fi
fi
[ "$fail" -eq 0 ] && echo "installed layout under $prefix: ok"
exit "$fail"
