#!/usr/bin/env bash
# Checks a built package as a user would meet it, without touching the
# machine: its fields, its files unpacked into a scratch root (the programs
# run from there), a SAMI file opened by xdg-open outside GNOME, KDE and XFCE,
# and lintian where it is installed. Usage: check-deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "${1:?package}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail=0

echo "== $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
for p in libmpv2 libqt6widgets6 libc6 libhunspell-1.7-0; do
    grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || { echo "Depends lacks $p"; fail=1; }
done
for p in fonts-nanum qt6-translations-l10n qt6-wayland libfile-mimeinfo-perl hunspell-ko hunspell-en-us; do
    grep -Eq "(^|, )$p( |,|$)" <<<"$recommends" || { echo "Recommends lacks $p"; fail=1; }
done

dpkg -x "$deb" "$root"
bash "$here/check-layout.sh" "$root/usr" gui || fail=1
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/kr.lantree.Cuewright.desktop" || fail=1
fi

# The menu entry's command line, as a desktop runs it: Exec with the file.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/kr.lantree.Cuewright.desktop")
command=${exec_line/\%f/--version}
out=$(QT_QPA_PLATFORM=offscreen PATH="$root/usr/bin:$PATH" $command)
echo "menu entry's command: $out"

# `xdg-open film.smi` in a session without GNOME, KDE or XFCE, as on this
# machine once the package is in: xdg-utils asks `mimetype` (the Recommends'
# libfile-mimeinfo-perl) for the type, which reads the shared MIME database,
# and the desktop entries' cache for the program. The package's MIME glob
# joins the machine's MIME packages in the scratch root, and both databases
# are built there as the triggers of shared-mime-info and desktop-file-utils
# build them at install. The Exec line's `cuewright` there is a stand-in
# that writes down what it was asked to open.
tools=(xdg-open xdg-mime mimetype update-mime-database update-desktop-database)
missing=()
for tool in "${tools[@]}"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
    echo "not checked, xdg-open of a SAMI file: no ${missing[*]}"
else
    share=$root/usr/share
    [ -s "$share/mime/packages/kr.lantree.Cuewright.xml" ] || { echo "no MIME package"; fail=1; }
    cp -n /usr/share/mime/packages/*.xml "$share/mime/packages/"
    XDG_DATA_DIRS=$share update-mime-database "$share/mime"
    update-desktop-database "$share/applications"
    mkdir -p "$root/home" "$root/stand-in" "$root/etc/xdg"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened"\n' "$root" >"$root/stand-in/cuewright"
    chmod +x "$root/stand-in/cuewright"
    # The example subtitle, header and all, which `file` takes for HTML.
    film=$root/home/film.smi
    cp "$here/../examples/sample-ko.smi" "$film"
    # Nothing of the session this runs in: no desktop named, a display named.
    bare=(env -i "PATH=$root/stand-in:/usr/bin:/bin" "HOME=$root/home" "DISPLAY=:99"
        "XDG_DATA_HOME=$root/home/.local/share" "XDG_CONFIG_HOME=$root/home/.config"
        "XDG_CONFIG_DIRS=$root/etc/xdg" "XDG_DATA_DIRS=$share")
    [ "$(file --brief --mime-type "$film")" = application/x-sami ] ||
        echo "file film.smi: $(file --brief --mime-type "$film") (what xdg-open would go by without mimetype)"
    type=$("${bare[@]}" mimetype --brief "$film")
    echo "mimetype film.smi: $type"
    [ "$type" = application/x-sami ] || fail=1
    type=$("${bare[@]}" xdg-mime query filetype "$film")
    echo "xdg-mime query filetype film.smi: $type"
    [ "$type" = application/x-sami ] || fail=1
    default=$("${bare[@]}" xdg-mime query default application/x-sami)
    echo "xdg-mime query default application/x-sami: $default"
    [ "$default" = kr.lantree.Cuewright.desktop ] || fail=1
    "${bare[@]}" xdg-open "$film" || true
    opened=$(cat "$root/opened" 2>/dev/null || true)
    echo "xdg-open film.smi ran: cuewright $opened"
    [ "$opened" = "$film" ] || fail=1
fi

if command -v lintian >/dev/null; then
    # Errors fail; warnings are reported.
    report=$(lintian --tag-display-limit 0 --display-info "$deb" 2>&1 || true)
    [ -n "$report" ] && echo "$report"
    grep -q '^E: ' <<<"$report" && fail=1
fi
[ "$fail" -eq 0 ] && echo "package: ok"
exit "$fail"
