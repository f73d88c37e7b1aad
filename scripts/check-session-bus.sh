#!/usr/bin/env bash
# On a machine without a session bus, no run of the program or of its session
# test may leave a bus daemon behind or hang at exit: libdbus would otherwise
# "autolaunch" a dbus-daemon for the X display the first time Qt, the sound
# output or an input method asks for the bus. A test of the suite. Usage:
# scripts/check-session-bus.sh [build-dir]
#
#  1. the real program starts on a private Xvfb display and ends with Ctrl+Q;
#  2. the session test (tests/ui/SessionTest.cpp: the media dialog opens a
#     clip, the real engine plays it with its sound output, F1) runs there.
# Both with no DBUS_SESSION_BUS_ADDRESS and a runtime folder without a bus;
# afterwards no autolaunched daemon of that display may be running.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath -m "${1:-build}")
BIN=$BUILD/cuewright
TESTS=$BUILD/tests/test_ui
for f in "$BIN" "$TESTS"; do
    [ -x "$f" ] || { echo "no $f: build first (make build)"; exit 1; }
done
# 77: skipped, for CTest. dbus-launch is what autolaunches; without it the
# fault cannot show.
for tool in Xvfb xdotool dbus-launch; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool (make deps installs it)"; exit 77; }
done

WORK=$(mktemp -d)
xvfb_pid=
app_pid=
display=
autolaunched() {
    # The autolaunch helper keeps the display it serves in its environment.
    local pid
    for pid in $(pgrep -f 'dbus-launch --autolaunch' || true); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$display"; then
            echo "$pid"
        fi
    done
}
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    local pid
    for pid in $(autolaunched); do
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

for n in $(seq 110 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        display=":$n"
        break
    fi
    xvfb_pid=
done
[ -n "$display" ] || fail "no free display for Xvfb"

unset DBUS_SESSION_BUS_ADDRESS
export DISPLAY=$display QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state
export XDG_CACHE_HOME=$WORK/cache
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

"$BIN" >"$WORK/app.log" 2>&1 &
app_pid=$!
xdotool search --sync --onlyvisible --name 'Cuewright' >/dev/null 2>&1 &
search_pid=$!
for _ in $(seq 200); do kill -0 "$search_pid" 2>/dev/null || break; sleep 0.05; done
kill "$search_pid" 2>/dev/null && fail "the main window did not show"
window=$(xdotool search --onlyvisible --name 'Cuewright' | head -1)
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end within 10 s of Ctrl+Q"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=
ok "the program started and ended"

timeout 120 "$TESTS" --gtest_filter='Session.*' >"$WORK/session.log" 2>&1 ||
    { cat "$WORK/session.log"; fail "the session test failed or hung (status $?)"; }
grep -q '\[  PASSED  \] 1 test' "$WORK/session.log" || { cat "$WORK/session.log"; fail "the session test did not run"; }
ok "the session test played a clip and ended"

left=$(autolaunched)
[ -z "$left" ] || fail "a session bus was autolaunched and left running (pids $left)"
ok "no session bus left behind"
