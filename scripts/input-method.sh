#!/usr/bin/env bash
# Types Korean into the real program through a real input method (fcitx5 with
# its Hangul engine and Qt 6 frontend) under Xvfb, with a private D-Bus
# session, and checks the bytes each case saves.
# Usage: scripts/input-method.sh [build-dir]   (on a display of its own; a
# screenshot of a failure goes to $OUT, default <build-dir>/input-method-out).
# Needs the packages fcitx5, fcitx5-hangul, fcitx5-frontend-qt6, xdotool and
# Xvfb; exits 77 (skipped) without them.
#
#  1. words, a space, a backspace inside a syllable, Enter and Ctrl+S while
#     composing;
#  2. a click elsewhere while composing: the syllable stays where it was typed;
#  3. the toolbar's Save while composing: the file has the syllable, and it
#     is committed once.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
case $BUILD in /*) ;; *) BUILD=$PWD/$BUILD ;; esac
BIN=$BUILD/cuewright
OUT=${OUT:-$BUILD/input-method-out}
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }
for tool in fcitx5 fcitx5-remote xdotool Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
[ -n "$(find /usr/lib -path '*qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so' 2>/dev/null)" ] ||
    { echo "skipped: no fcitx5 frontend for Qt 6"; exit 77; }

if [ -z "${INPUT_METHOD_SESSION:-}" ]; then
    # Everything below runs inside a D-Bus session of its own, whose services
    # see this environment.
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
    export HOME=$WORK XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state XDG_DATA_HOME=$WORK/data
    export XDG_RUNTIME_DIR=$WORK/runtime INPUT_METHOD_SESSION=1 WORK OUT
    mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR" "$OUT"
    chmod 700 "$XDG_RUNTIME_DIR"
    # A display number no one else uses, chosen by the server.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT
    for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.02; done
    [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    export DISPLAY=:$(cat "$WORK/display")
    status=0
    dbus-run-session -- "$0" "$@" || status=$?
    exit $status
fi

cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=hangul

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=hangul
Layout=

[GroupOrder]
0=Default
EOF
# Hangul from the first key, in every window.
printf '[Behavior]\nActiveByDefault=True\n' >"$XDG_CONFIG_HOME/fcitx5/config"

fcitx_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$fcitx_pid" ] && kill "$fcitx_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

fcitx5 --disable=xcb,xim,wayland,waylandim,notificationitem,kimpanel,clipboard,ibusfrontend,fcitx4frontend \
    >"$WORK/fcitx.log" 2>&1 &
fcitx_pid=$!
for _ in $(seq 200); do grep -q "Loaded addon hangul" "$WORK/fcitx.log" && break; sleep 0.05; done

fail() {
    echo "FAIL: $*"
    import -window root "$OUT/failure.png" 2>/dev/null || true
    # What the program said before it went, for the test log.
    [ -f "$WORK/app.log" ] && tail -n 30 "$WORK/app.log" >&2
    exit 1
}
ok() { echo "ok: $*"; }

window=
# Starts the program on a file holding $1 and waits until the input method
# takes its keys.
start() {
    printf '%s' "$1" >"$WORK/t.smi"
    QT_QPA_PLATFORM=xcb QT_IM_MODULE=fcitx "$BIN" "$WORK/t.smi" >"$WORK/app.log" 2>&1 &
    app_pid=$!
    window=
    for _ in $(seq 400); do
        window=$(xdotool search --onlyvisible --pid "$app_pid" --name 't\.smi' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.01
    done
    [ -n "$window" ] || fail "no window"
    xdotool windowfocus --sync "$window"
    for _ in $(seq 100); do
        [ "$(fcitx5-remote)" = 2 ] && return 0
        sleep 0.02
    done
    fail "the input method does not take the keys"
}
stop() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}
# Keys one by one, each given time to make its round trip to the input method.
keys() {
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.08
    done
}
saved() { od -An -tx1 -v "$WORK/t.smi" | tr -d ' \n'; }
save_and_expect() {
    local expected=$1 what=$2 got
    keys ctrl+s
    for _ in $(seq 50); do
        got=$(saved)
        [ "$got" = "$expected" ] && { ok "$what"; return 0; }
        sleep 0.02
    done
    fail "$what: saved $got, expected $expected"
}
# x y inside the window.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.15
}

# 한 is c7d1, 글 b1db, 하 c7cf, space 20, CR LF 0d0a.
start "AB"
keys g k s space r m f BackSpace f Return r m BackSpace BackSpace g k
save_and_expect "c7d120b1db0d0ac7cf4142" "words, space, backspace inside a syllable, Enter, Ctrl+S while composing"
stop

# The click goes to the left end of the first line, before the syllable.
start "AB"
keys g k s
click 2 60
keys 1
save_and_expect "31c7d14142" "a click while composing keeps the syllable where it was typed"
stop

start "AB"
keys g k s
click "${SAVE_X:-74}" "${SAVE_Y:-34}"
for _ in $(seq 50); do [ "$(saved)" = "c7d14142" ] && break; sleep 0.02; done
[ "$(saved)" = "c7d14142" ] || fail "the toolbar's Save while composing saved $(saved)"
keys 1
save_and_expect "c7d1314142" "the toolbar's Save while composing writes the syllable, committed once"
stop
