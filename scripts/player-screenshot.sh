#!/bin/sh
# Shows the player window under Xvfb playing a generated video with the Korean
# captions of a CP949 subtitle through the preview, and takes a screenshot.
#   scripts/player-screenshot.sh [BUILD_DIR] [OUT.png]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-player}
out=${2:-$build/player-screenshot.png}
display=${PLAYER_DISPLAY:-:92}
tool=$build/bench/bench_ui_player_window
[ -x "$tool" ] || { echo "build bench_ui_player_window first" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

ffmpeg -loglevel error -f lavfi -i testsrc=duration=30:size=640x360:rate=25 \
    -f lavfi -i sine=frequency=440:duration=30 -c:v mpeg4 -q:v 4 -c:a pcm_s16le -shortest "$work/test.avi"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1

mkdir -m 700 "$work/run"
# The caret sits on the sync at 3000 ms: playback starts at 2 s, the second
# caption (two lines) is up from 3 s on.
DISPLAY=$display XDG_RUNTIME_DIR=$work/run LIBGL_ALWAYS_SOFTWARE=1 \
    "$tool" show "$work/test.avi" "$here/tests/data/player/preview-ko.smi" 7 &
app=$!
sleep 5
DISPLAY=$display import -window root "$out"
wait "$app"
echo "$out"
