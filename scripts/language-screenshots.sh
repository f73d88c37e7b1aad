#!/usr/bin/env bash
# Pictures of the program in each language, under Xvfb: the main window, each
# menu open, the file dialogs, the player window and every dialog, once under
# LANG=ko_KR.UTF-8 and once under LANG=en_US.UTF-8.
#   scripts/language-screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR/ko_KR.UTF-8 and OUT_DIR/en_US.UTF-8 each get one PNG per window
# (default OUT_DIR: BUILD_DIR/language-screenshots). Display :86 unless
# DISPLAY_NUM is set. Not part of make test.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BIN=$PWD/$BUILD/cuewright
out=${2:-$PWD/$BUILD/language-screenshots}
dialogs=$PWD/$BUILD/bench/bench_ui_dialogs
player=$PWD/$BUILD/bench/bench_ui_player_window
for tool in "$BIN" "$dialogs" "$player"; do
    [ -x "$tool" ] || { echo "no $tool: build first"; exit 1; }
done
NUM=${DISPLAY_NUM:-86}
OUT=$out
mkdir -p "$out"
source "$PWD/scripts/ui-session.sh"

ffmpeg -loglevel error -f lavfi -i testsrc=duration=30:size=640x360:rate=25 \
    -f lavfi -i sine=frequency=440:duration=30 -c:v mpeg4 -q:v 4 -c:a pcm_s16le -shortest "$WORK/test.avi"
cp examples/sample-ko.smi "$WORK/sample-ko.smi"

shot() { sleep 0.6; import -window root "$1"; }

for lang in ko_KR.UTF-8 en_US.UTF-8; do
    dir=$out/$lang
    mkdir -p "$dir"
    unset LC_ALL LC_MESSAGES LANGUAGE
    export LANG=$lang
    rm -rf "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"

    "$dialogs" "$dir" >/dev/null

    "$BIN" "$WORK/sample-ko.smi" >"$dir/app.log" 2>&1 &
    app_pid=$!
    win=$(wait_window "sample-ko.smi - Lantree / Cuewright") || fail "no main window under $lang"
    focus "$win"
    shot "$dir/main-window.png"
    for menu in m s f h; do
        xdotool key "alt+$menu"
        shot "$dir/menu-$menu.png"
        xdotool key Escape
        sleep 0.2
    done
    for keys in ctrl+o:open ctrl+shift+s:save-as ctrl+m:media ctrl+i:external; do
        focus "$win"
        xdotool key "${keys%%:*}"
        shot "$dir/dialog-${keys#*:}.png"
        xdotool key Escape
        sleep 0.3
    done
    focus "$win"
    xdotool key ctrl+q
    wait_gone "$app_pid" || fail "the program did not end under $lang"
    app_pid=

    LIBGL_ALWAYS_SOFTWARE=1 "$player" show "$WORK/test.avi" "$PWD/tests/data/player/preview-ko.smi" 6 >/dev/null 2>&1 &
    app_pid=$!
    sleep 4
    import -window root "$dir/player-window.png"
    wait "$app_pid" || true
    app_pid=
    ok "$lang: $(ls "$dir"/*.png | wc -l) pictures in $dir"
done
