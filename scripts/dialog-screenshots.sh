#!/bin/sh
# Pictures of every dialog under Xvfb, at scale 1 and at QT_SCALE_FACTOR=2, and
# once with a 14-point application font:
#   scripts/dialog-screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR/x1, OUT_DIR/x2 and OUT_DIR/pt14 each get one PNG per dialog.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/dialog-screenshots}
tool=$build/bench/bench_ui_dialogs
[ -x "$tool" ] || { echo "build bench_ui_dialogs first" >&2; exit 1; }

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
chmod 700 "$run"
XDG_RUNTIME_DIR=$run QT_QPA_PLATFORM=xcb xvfb-run -n "${DIALOG_DISPLAY:-93}" \
    -s "-screen 0 1600x1200x24 -nolisten tcp" sh -c '
    "$1" "$2/x1" &&
    QT_SCALE_FACTOR=2 "$1" "$2/x2" &&
    "$1" "$2/pt14" 14' sh "$tool" "$out"
echo "$out"
