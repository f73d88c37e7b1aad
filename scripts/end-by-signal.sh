#!/usr/bin/env bash
# Ends the real program by a signal while a box of its start-up is open, under
# Xvfb, and checks that it exits as at any other signal: with status 0, the
# settings stored (or, before the window is up, left as they were), an
# unanswered autosave copy kept for the next start.
# Usage: scripts/end-by-signal.sh [build-dir]   (on a display of its own; a
# screenshot of a failure goes to $OUT, default <build-dir>/end-by-signal-out).
# Needs Xvfb and xdotool; exits 77 (skipped) without them.
#
#  1. a run typed into and ended by SIGTERM, which leaves its text in the copy;
#  2. SIGTERM while the next start asks whether to take the copy up;
#  3. SIGHUP while the start after that asks again;
#  4. SIGTERM while the start-up warns that the file it was given cannot be read.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
case $BUILD in /*) ;; *) BUILD=$PWD/$BUILD ;; esac
BIN=$BUILD/cuewright
OUT=${OUT:-$BUILD/end-by-signal-out}
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
mkdir -p "$OUT"

WORK=$(mktemp -d)
app_pid=
xvfb_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
# A display number no one else uses, chosen by the server.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.02; done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$WORK/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME=$WORK XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state XDG_RUNTIME_DIR=$WORK/runtime
export XDG_CACHE_HOME=$WORK/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
PROFILE=$XDG_CONFIG_HOME/Lantree/Cuewright.ini
RECORD=$XDG_STATE_HOME/Cuewright/AutoSave.info  # beside the copy, AutoSave.smi

fail() {
    echo "FAIL: $*"
    import -window root "$OUT/failure.png" 2>/dev/null || true
    exit 1
}
ok() { echo "ok: $*"; }

# Waits for a visible window whose whole name is $1; prints its id.
wait_window() {
    local id
    for _ in $(seq 1000); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.01
    done
    return 1
}
# The program's exit status once it has gone, within 10 s, in $status;
# "none" if it stays.
wait_exit() {
    for _ in $(seq 200); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        status=none
        return
    fi
    status=0
    wait "$app_pid" || status=$?
    app_pid=
}
start() {
    "$BIN" "$@" >>"$OUT/app.log" 2>&1 &
    app_pid=$!
}
# A profile holding only a gap of its own: once the window is up, the end
# writes the rest; the gap stays whenever it comes.
seed_profile() {
    mkdir -p "$(dirname "$PROFILE")"
    printf '[General]\nGap=777\n' >"$PROFILE"
}
expect_stored() {
    grep -q '^Gap=777' "$PROFILE" || fail "$1: the gap is gone from the settings: $(cat "$PROFILE")"
    [ "${2:-}" = placement ] || return 0
    grep -q '^cx=[0-9]' "$PROFILE" || fail "$1: the window's placement was not stored: $(cat "$PROFILE")"
}
: >"$OUT/app.log"

# --- 1. typed into, then SIGTERM: the text goes to the copy ----------------
printf '<SAMI>\r\n' >"$WORK/film.smi"
start "$WORK/film.smi"
win=$(wait_window "film.smi - Lantree / Cuewright") || fail "no main window"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.3
xdotool key ctrl+End
xdotool type --delay 20 'typed'
sleep 0.5
kill -TERM "$app_pid"
wait_exit
[ "$status" = 0 ] || fail "SIGTERM after start-up: exit status $status"
grep -q '^ended=0' "$RECORD" || fail "no copy left for the next start: $(cat "$RECORD" 2>/dev/null)"
grep -q 'typed' "${RECORD%.info}.smi" || fail "the copy lacks the typed text"
ok "SIGTERM after start-up: exit 0, the typed text in the copy"

# --- 2. SIGTERM while the recovery question is open -------------------------
seed_profile
start
wait_window "Cuewright" >/dev/null || fail "no recovery question"
kill -TERM "$app_pid"
wait_exit
[ "$status" = 0 ] || fail "SIGTERM during the recovery question: exit status $status"
expect_stored "SIGTERM during the recovery question" placement
grep -q '^ended=0' "$RECORD" || fail "the copy is no longer offered: $(cat "$RECORD")"
ok "SIGTERM during the recovery question: exit 0, settings stored, the copy kept"

# --- 3. SIGHUP while it is asked again --------------------------------------
seed_profile
start
wait_window "Cuewright" >/dev/null || fail "the copy was not offered again"
kill -HUP "$app_pid"
wait_exit
[ "$status" = 0 ] || fail "SIGHUP during the recovery question: exit status $status"
expect_stored "SIGHUP during the recovery question" placement
ok "SIGHUP during the recovery question: exit 0, settings stored"

# --- 4. SIGTERM while the start-up warns about its file ---------------------
rm -f "$RECORD"
seed_profile
mkdir "$WORK/folder.smi"
start "$WORK/folder.smi"
wait_window "Cuewright" >/dev/null || fail "no warning about the file"
kill -TERM "$app_pid"
wait_exit
[ "$status" = 0 ] || fail "SIGTERM during the start-up warning: exit status $status"
expect_stored "SIGTERM during the start-up warning"
ok "SIGTERM during the start-up warning: exit 0, the settings left as they were"
