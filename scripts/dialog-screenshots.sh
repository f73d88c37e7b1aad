#!/bin/sh
# Pictures of every dialog under Xvfb, at scale 1 and at QT_SCALE_FACTOR=2, and
# once with a 14-point application font:
#   scripts/dialog-screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR/x1, OUT_DIR/x2 and OUT_DIR/pt14 each get one PNG per dialog.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$build/dialog-screenshots}
display=${DIALOG_DISPLAY:-:93}
tool=$build/bench/bench_ui_dialogs
[ -x "$tool" ] || { echo "build bench_ui_dialogs first" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1

mkdir -m 700 "$work/run"
run() {
    env DISPLAY="$display" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb "$@"
}
run "$tool" "$out/x1"
run env QT_SCALE_FACTOR=2 "$tool" "$out/x2"
run "$tool" "$out/pt14" 14
echo "$out"
