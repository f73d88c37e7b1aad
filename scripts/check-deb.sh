#!/usr/bin/env bash
# Checks a built package as a user would meet it, without touching the
# machine: its fields, its files unpacked into a scratch root (the programs
# run from there), the desktop's default for SAMI files through the entry,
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
for p in libmpv2 libqt6widgets6 libc6; do
    grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || { echo "Depends lacks $p"; fail=1; }
done
for p in fonts-nanum qt6-translations-l10n qt6-wayland; do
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

# xdg-mime's default for SAMI files, with the unpacked share/ as a data dir.
if command -v xdg-mime >/dev/null; then
    export XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_DATA_DIRS=$root/usr/share:/usr/share
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    xdg-mime default kr.lantree.Cuewright.desktop application/x-sami
    default=$(xdg-mime query default application/x-sami)
    echo "xdg-mime query default application/x-sami: $default"
    [ "$default" = kr.lantree.Cuewright.desktop ] || fail=1
fi

if command -v lintian >/dev/null; then
    # Errors fail; warnings are reported.
    report=$(lintian --tag-display-limit 0 --display-info "$deb" 2>&1 || true)
    [ -n "$report" ] && echo "$report"
    grep -q '^E: ' <<<"$report" && fail=1
fi
[ "$fail" -eq 0 ] && echo "package: ok"
exit "$fail"
