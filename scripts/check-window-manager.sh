#!/usr/bin/env bash
# The real program under a plain window manager (openbox) on a 1920x1080
# Xvfb screen at twice the scale (QT_SCALE_FACTOR=2), as a user of a
# high-density screen meets it. A test of the suite.
# Usage: scripts/check-window-manager.sh [build-dir]   (a screenshot of a
# failure goes to $OUT, default <build-dir>/window-manager-out). Needs Xvfb,
# openbox, xdotool, xprop, xwininfo and ffmpeg; exits 77 (skipped) without them.
#
#  1. the main window, at its first start and restored from a placement
#     stored larger than the screen, lies wholly on the screen;
#  2. the player window opens wholly on the screen and clear of the editor's
#     caption, menu bar and toolbar;
#  3. the save question has a frame and a caption of the window manager's.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath -m "${1:-build}")
BIN=$BUILD/cuewright
OUT=${OUT:-$BUILD/window-manager-out}
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }
for tool in Xvfb openbox xdotool xprop xwininfo ffmpeg; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
mkdir -p "$OUT"

WORK=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export HOME=$WORK XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state XDG_RUNTIME_DIR=$WORK/runtime
export XDG_CACHE_HOME=$WORK/cache QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 QT_SCALE_FACTOR=2
unset WAYLAND_DISPLAY
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
PROFILE=$XDG_CONFIG_HOME/Lantree/Cuewright.ini
SCREEN_W=1920
SCREEN_H=1080

Xvfb -displayfd 3 -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.02; done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$WORK/display")
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.02; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "FAIL: openbox did not start"; exit 1; }

fail() {
    echo "FAIL: $*"
    import -window root "$OUT/failure.png" 2>/dev/null || true
    [ -f "$WORK/app.log" ] && tail -n 30 "$WORK/app.log" >&2
    exit 1
}
ok() { echo "ok: $*"; }

windows() { xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | grep -vx "${main:-none}" || true; }
wait_window() {
    local id end=$((SECONDS + 30))
    while ((SECONDS < end)); do
        id=$(windows "$1" | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.02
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
# The frame's extents left, right, top, bottom as the window manager gives
# them (0 0 0 0 for a window it does not decorate).
extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | grep . || echo "0 0 0 0"
}
# The outer rectangle, frame included: "x y w h" in screen pixels.
outer() {
    local info x y w h l r t b
    # xwininfo's absolute corner is the client's, which the frame surrounds
    # (xdotool's geometry counts a reparenting frame's offset twice).
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r l r t b <<<"$(extents "$1")"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# Waits until the window's outer rectangle has stayed the same for a second
# (the program fits it again a moment after the window manager has framed
# it); prints it.
settled() {
    local last= now same=0
    for _ in $(seq 150); do
        now=$(outer "$1")
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            ((same >= 10)) && break
        else
            same=0
        fi
        last=$now
        sleep 0.1
    done
    echo "$now"
}
on_screen() {
    local x y w h
    read -r x y w h <<<"$2"
    ((x >= 0 && y >= 0 && x + w <= SCREEN_W && y + h <= SCREEN_H)) ||
        fail "$1 runs off the ${SCREEN_W}x${SCREEN_H} screen: at $x,$y, $w x $h"
}
start() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$BIN" "$@" >>"$WORK/app.log" 2>&1 &
    app_pid=$!
    main=
    main=$(wait_window " - Lantree / Cuewright$") || fail "no main window"
}
quit() {
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    wait_focus "$main" || fail "the main window does not take the keys"
    xdotool key ctrl+q
    for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on Ctrl+Q"
    wait "$app_pid" || true
    app_pid=
}
: >"$WORK/app.log"
ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=10:size=320x240:rate=25 -c:v mpeg4 -q:v 8 "$WORK/clip.avi"
printf '<SAMI>\r\n<BODY>\r\n<SYNC Start=1000><P Class=KRCC>\r\nfirst\r\n</BODY>\r\n</SAMI>\r\n' >"$WORK/film.smi"

# --- 1. the main window on the screen -----------------------------------------
start "$WORK/film.smi"
frame=$(settled "$main")
on_screen "the main window at its first start" "$frame"
ok "the main window at its first start lies on the screen: $frame"

# --- 2. the player window, clear of the editor's menus ------------------------
read -r mx my mw mh <<<"$frame"
read -r _ _ main_caption _ <<<"$(extents "$main")"
xdotool windowfocus --sync "$main"
wait_focus "$main" || fail "the main window does not take the keys"
xdotool key ctrl+m
dialog=$(wait_window "^(Open|열기)$") || fail "no media Open dialog on Ctrl+M"
xdotool windowfocus --sync "$dialog"
wait_focus "$dialog" || fail "the media Open dialog does not take the keys"
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 5 "$WORK/clip.avi"
xdotool key Return
player=$(wait_window "^Lantree") || fail "no player window"
pframe=$(settled "$player")
on_screen "the player window" "$pframe"
read -r px py pw ph <<<"$pframe"
# Under the caption, a menu bar and a toolbar of at least 16 pixels each at
# the scale of 1, whatever the fonts.
bars=$((my + main_caption + 2 * 32))
if ((px < mx + mw && px + pw > mx && py < bars)); then
    fail "the player window ($pframe) covers the editor's menu bar or toolbar (the text starts below $bars)"
fi
ok "the player window opens on the screen, under the editor's menus: $pframe"
xdotool key --window "$player" Escape 2>/dev/null || true

# --- 3. the save question is framed -------------------------------------------
xdotool windowfocus --sync "$main"
wait_focus "$main" || fail "the main window does not take the keys"
xdotool key ctrl+End
xdotool type --delay 20 'changed'
sleep 0.3
xdotool key ctrl+n
question=$(wait_window "^Cuewright$") || fail "no save question on Ctrl+N"
sleep 0.3
read -r l r t b <<<"$(extents "$question")"
((t > 0)) || fail "the save question has no title bar: frame extents $l $r $t $b"
ok "the save question is framed by the window manager: extents $l $r $t $b"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 200); do [ -z "$(windows "^Cuewright$")" ] && break; sleep 0.02; done
[ -z "$(windows "^Cuewright$")" ] || fail "Escape did not close the save question"
xdotool key ctrl+s
sleep 0.5
quit

# --- 4. restored from a placement larger than the screen ----------------------
grep -q '^\[General\]' "$PROFILE" || fail "no [General] section in the stored settings"
sed -i '/^\[General\]/,/^\[/{s/^cx=.*/cx=1900/; s/^cy=.*/cy=1200/; s/^x=.*/x=40/; s/^y=.*/y=30/}' "$PROFILE"
start "$WORK/film.smi"
frame=$(settled "$main")
on_screen "the main window restored from a placement larger than the screen" "$frame"
ok "the main window restored from a placement larger than the screen lies on it: $frame"
quit
echo "window manager checks: ok"
