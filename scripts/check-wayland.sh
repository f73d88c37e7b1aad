#!/usr/bin/env bash
# Runs the program on Wayland through Qt's Wayland plugin, on weston's
# headless backend; a test of the suite. Usage: scripts/check-wayland.sh
# [build-dir] (screenshots go to $OUT, default <build-dir>/wayland-out).
#
#  1. starts the real program with examples/sample-ko.smi: it must show its
#     window, keep running and print nothing;
#  2. runs the session test (tests/ui/SessionTest.cpp) there: the media dialog
#     opens a clip, the real engine plays it on the video surface, F1 inserts a
#     sync line, and Qt reports no warning.
#
# The headless backend has no seat, so no key or click reaches a client from
# outside (wtype needs a virtual-keyboard protocol weston does not offer); the
# session test sends its keys inside the process.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath -m "${1:-build}")
BIN=$BUILD/cuewright
TESTS=$BUILD/tests/test_ui
OUT=${OUT:-$BUILD/wayland-out}
for f in "$BIN" "$TESTS"; do
    [ -x "$f" ] || { echo "no $f: build first (make build)"; exit 1; }
done
# 77: skipped, for CTest.
command -v weston >/dev/null || { echo "skipped: no weston (make deps installs it)"; exit 77; }
mkdir -p "$OUT"

WORK=$(mktemp -d)
weston_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

export XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state
export XDG_CACHE_HOME=$WORK/cache
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# The pixman renderer draws the outputs, so screenshots show the windows
# (without it the headless backend renders nothing); --debug lets
# weston-screenshooter take them.
weston --backend=headless-backend.so --use-pixman --debug --no-config --socket=wayland-cw \
    --width=1280 --height=800 --log="$OUT/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/wayland-cw" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/wayland-cw" ] || fail "weston did not start (see $OUT/weston.log)"
# A full path, so that clients whose XDG_RUNTIME_DIR is set elsewhere (the
# tests give each one its own) still find the compositor.
export WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/wayland-cw QT_QPA_PLATFORM=wayland
ok "weston headless running"

# Below the shell's panel, whose clock changes.
shot() {
    rm -f "$WORK"/wayland-screenshot-*.png
    (cd "$WORK" && timeout 20 weston-screenshooter) >/dev/null 2>&1 || return 1
    convert "$WORK"/wayland-screenshot-*.png -crop 1280x760+0+40 +repage "$1"
}

# --- 1. the real program ----------------------------------------------------
shot "$WORK/before.png" || fail "no screenshot of the empty desktop"
"$BIN" examples/sample-ko.smi >"$OUT/app.log" 2>&1 &
app_pid=$!
shown=
for _ in $(seq 50); do
    sleep 0.2
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$OUT/app.log")"
    shot "$OUT/main-window.png" || continue
    if [ "$(compare -metric AE "$WORK/before.png" "$OUT/main-window.png" null: 2>&1 || true)" != 0 ]; then
        shown=1
        break
    fi
done
[ -n "$shown" ] || fail "no window appeared"
sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$OUT/app.log")"
grep -q libqwayland "/proc/$app_pid/maps" || fail "the program does not use the Wayland plugin"
[ ! -s "$OUT/app.log" ] || fail "the program printed: $(cat "$OUT/app.log")"
ok "the program shows its window on Wayland and prints nothing ($OUT/main-window.png)"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# --- 2. open, play, F1 ------------------------------------------------------
# Without a seat, Qt's Wayland text input dereferences the missing keyboard on
# a key event sent inside the process; the compose input context has no such
# dependence, and a real session always has a seat.
QT_IM_MODULE=compose "$TESTS" --gtest_filter='Session.*' >"$OUT/session.log" 2>&1 ||
    fail "the session test failed: $(tail -20 "$OUT/session.log")"
grep -q '^\[  PASSED  \] 1 test' "$OUT/session.log" && ! grep -q SKIPPED "$OUT/session.log" ||
    fail "the session test did not run: $(tail -5 "$OUT/session.log")"
ok "the session test opens, plays and takes F1 on Wayland"
