#!/usr/bin/env bash
# The editor's keys from either window, with real key events under Xvfb: the
# real program, the real engine and the X server's own focus. A test of the
# suite. Usage: scripts/player-keys.sh [build-dir]   (a screenshot of a failure
# goes to $OUT, default <build-dir>/player-keys-out). Needs Xvfb, xdotool and
# ffmpeg; exits 77 (skipped) without them.
#
#  1. after a click on the video picture (and the focus a window manager gives
#     the window clicked) the player window has the keys: F1 there inserts a
#     sync into the editor's text, letters typed there type nothing, Ctrl+S
#     saves, Escape closes the player and the program goes on;
#  2. with the player open again and clicked, Ctrl+Q ends the program;
#  3. keys typed into a file over 100,000 bytes all go into the text, and no
#     box comes up: Ctrl+S saves them;
#  4. the tests of every menu key from either window (tests/ui/CommandKeysTest.cpp)
#     on this X server, the windows activated through it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath -m "${1:-build}")
BIN=$BUILD/cuewright
OUT=${OUT:-$BUILD/player-keys-out}
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }
for tool in Xvfb xdotool ffmpeg; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
mkdir -p "$OUT"

WORK=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state XDG_RUNTIME_DIR=$WORK/runtime
export XDG_CACHE_HOME=$WORK/cache QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A display number no one else uses, chosen by the server; no window
# manager, so the focus moves only as the program and xdotool move it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.02; done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$WORK/display")

fail() {
    echo "FAIL: $*"
    echo "focus: $(xdotool getwindowfocus -f 2>&1); windows: $(xdotool search --all --onlyvisible --pid "$app_pid" --name . 2>/dev/null |
        while read -r w; do printf '%s=%s; ' "$w" "$(xdotool getwindowname "$w")"; done)"
    import -window root "$OUT/failure.png" 2>/dev/null || true
    [ -f "$WORK/app.log" ] && tail -n 30 "$WORK/app.log" >&2
    exit 1
}
ok() { echo "ok: $*"; }

# The visible windows of the program whose names match, but the main window.
windows() {
    xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | grep -vx "${main:-none}" || true
}
# Waits for one, up to 30 s (a sanitizer build on a busy machine starts
# slowly); prints its id.
wait_window() {
    local id end=$((SECONDS + 30))
    while ((SECONDS < end)); do
        id=$(windows "$1" | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.01
    done
    return 1
}
wait_no_window() {
    for _ in $(seq 300); do
        [ -z "$(windows "$1")" ] && return 0
        sleep 0.01
    done
    return 1
}
wait_focus() {
    for _ in $(seq 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.01
    done
    return 1
}
# Waits until the file holds the pattern (grep -E on its text).
wait_saved() {
    for _ in $(seq 300); do
        grep -qE "$2" "$1" 2>/dev/null && return 0
        sleep 0.01
    done
    return 1
}
start() {
    # Under the sanitizers: Mesa's software GL driver, which the video surface
    # loads, leaks and is unloaded before the leak check, which then cannot
    # tell its leaks by name. Leaks are for the test suites to find.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$BIN" "$1" >"$WORK/app.log" 2>&1 &
    app_pid=$!
    main=
    main=$(wait_window "$(basename "$1") - Lantree / Cuewright") || fail "no main window"
    xdotool windowfocus --sync "$main"
    wait_focus "$main" || fail "the main window does not take the keys"
}
# Ctrl+M in the editor, the clip's path typed into the dialog.
open_player() {
    xdotool key ctrl+m
    local dialog
    dialog=$(wait_window "^(Open|열기)$") || fail "no media Open dialog on Ctrl+M"
    xdotool windowfocus --sync "$dialog"
    wait_focus "$dialog" || fail "the media Open dialog does not take the keys"
    sleep 0.2
    xdotool key ctrl+a
    xdotool type --delay 5 "$WORK/clip.avi"
    xdotool key Return
    player=$(wait_window "^Lantree") || fail "no player window"
    wait_focus "$main" || fail "the editor did not take the keys back from the media dialog"
}
# A click on the picture, and the focus a click-to-focus window manager gives
# the window clicked (there is none here): the player window is active.
click_picture() {
    sleep 0.3
    xdotool mousemove --window "$player" 120 80 click 1
    xdotool windowfocus --sync "$player"
    wait_focus "$player" || fail "the player window does not take the keys"
}

ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=30:size=320x240:rate=25 -c:v mpeg4 -q:v 8 "$WORK/clip.avi"

# --- 1. F1, typing, Ctrl+S and Escape in the player window -------------------
printf '<SAMI>\r\n<BODY>\r\n<SYNC Start=1000><P Class=KRCC>\r\nfirst\r\n</BODY>\r\n</SAMI>\r\n' >"$WORK/keys.smi"
start "$WORK/keys.smi"
xdotool key ctrl+Home Down Down Down
open_player
click_picture
xdotool key F1
xdotool type --delay 20 'zq'
xdotool key ctrl+s
wait_saved "$WORK/keys.smi" '^<SYNC START=[0-9]+><P CLASS=KRCC>' ||
    fail "F1 and Ctrl+S in the player window saved no sync: $(cat "$WORK/keys.smi")"
grep -q 'zq' "$WORK/keys.smi" && fail "letters typed in the player window went into the text"
[ "$(grep -c . "$WORK/keys.smi")" = 7 ] || fail "the saved text is not the old one and a sync: $(cat "$WORK/keys.smi")"
ok "in the player window F1 inserted a sync, Ctrl+S saved it, and the letters typed nothing"
[ "$(xdotool getwindowfocus)" = "$player" ] || fail "the player window lost the keys"
xdotool key Escape
wait_no_window "^Lantree" || fail "Escape did not close the player window"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Escape"
ok "Escape in the player window closed it, and the program goes on"

# --- 2. Ctrl+Q in the player window ------------------------------------------
xdotool windowfocus --sync "$main"
wait_focus "$main" || fail "the main window does not take the keys"
open_player
click_picture
xdotool key ctrl+q
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+Q in the player window did not end the program"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=
ok "Ctrl+Q in the player window ended the program"

# --- 3. keys typed into a long file ------------------------------------------
{
    printf '<SAMI>\r\n<BODY>\r\n'
    for n in $(seq 3000); do printf '<SYNC Start=%d><P Class=KRCC>\r\nline %d\r\n' $((n * 1000)) "$n"; done
    printf '</BODY>\r\n</SAMI>\r\n'
} >"$WORK/long.smi"
[ "$(stat -c %s "$WORK/long.smi")" -gt 100000 ] || fail "the long file is short"
start "$WORK/long.smi"
xdotool key ctrl+Home
xdotool type --delay 30 'abc'
xdotool key ctrl+s
wait_saved "$WORK/long.smi" '^abc<SAMI>' || fail "the keys typed into the long file were not all saved: $(head -c 40 "$WORK/long.smi")"
[ -z "$(windows .)" ] || fail "another window came up"
ok "keys typed into a file over 100,000 bytes went into the text, with no box"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# --- 4. every menu key, from either window -----------------------------------
TESTS=$BUILD/tests/test_ui
[ -x "$TESTS" ] || fail "no $TESTS"
"$TESTS" --gtest_filter='CommandKeysTest.*' >"$OUT/command-keys.log" 2>&1 ||
    fail "the key tests failed on X: $(tail -20 "$OUT/command-keys.log")"
grep -q '^\[  PASSED  \] 4 tests' "$OUT/command-keys.log" || fail "the key tests did not run: $(tail -5 "$OUT/command-keys.log")"
ok "every menu key runs its item from the editor and from the player window, on X"
