#!/usr/bin/env bash
# Drives the real program under Xvfb through the batch correction before and
# after it is applied: opens a generated clip (beeps at known times) with a
# subtitle synced to it, opens 일괄 싱크 수정 from the menu, puts the last sync
# 400 ms later by two points, takes screenshots of the dialog's preview and
# of the lane's ghost marks, applies it, checks the saved file (only the
# numbers changed, each as the line through the two points puts it), then
# Ctrl+Z and checks the file is byte for byte the one opened; finally Cancel
# leaves the file and the lane as they were.
#   scripts/resync-screenshot.sh [BUILD_DIR]   (display :97 unless DISPLAY_NUM is set;
#   screenshots go to $OUT, default <build-dir>/resync-out)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BIN=$PWD/$BUILD/cuewright
NUM=${DISPLAY_NUM:-97}
OUT=${OUT:-$PWD/$BUILD/resync-out}
mkdir -p "$OUT"
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }

source "$PWD/scripts/ui-session.sh"
mkdir -p "$XDG_CONFIG_HOME/Lantree"
export LIBGL_ALWAYS_SOFTWARE=1

beep() { echo "$3*sin(2*PI*880*t)*between(t\\,$1\\,$2)"; }
ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=12:size=640x360:rate=25 \
    -f lavfi -i "aevalsrc=$(beep 2 2.3 0.8)+$(beep 4.5 4.7 0.4)+$(beep 7 7.6 0.8):s=48000:c=stereo:d=12" \
    -c:v mpeg4 -q:v 5 -g 1000 -force_key_frames 0,3,6,9 -c:a aac -b:a 128k "$WORK/beeps.mp4"
printf '<SAMI>\r\n<BODY>\r\n<SYNC Start=2000><P Class=KRCC>첫 번째 자막\r\n<SYNC Start=2300><P Class=KRCC>&nbsp;\r\n<SYNC Start=4500><P Class=KRCC>두 번째 자막\r\n<SYNC Start=4700><P Class=KRCC>&nbsp;\r\n<SYNC Start=7000><P Class=KRCC>세 번째 자막\r\n<SYNC Start=7600><P Class=KRCC>&nbsp;\r\n</BODY>\r\n</SAMI>\r\n' |
    iconv -f UTF-8 -t CP949 >"$WORK/beeps.smi"
cp "$WORK/beeps.smi" "$WORK/original.smi"
printf '[General]\r\nx=10\r\ny=10\r\ncx=700\r\ncy=600\r\n[Player]\r\nx=730\r\ny=10\r\ncx=540\r\ncy=480\r\n' \
    >"$XDG_CONFIG_HOME/Lantree/Cuewright.ini"

# xdotool matches no Hangul in a window's name: a dialog is the visible
# window that was not there before.
visible() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort || true; }
wait_new_window() {
    local before=$1 id
    for _ in $(seq 1000); do
        id=$(comm -13 <(echo "$before") <(visible) | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.01
    done
    return 1
}

# The Korean windows, whatever the machine's locale.
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=ko_KR.UTF-8 "$BIN" "$WORK/beeps.smi" >"$OUT/app.log" 2>&1 &
app_pid=$!
win=$(wait_window "beeps.smi - Lantree / Cuewright") || fail "no main window"
focus "$win"
before=$(visible)
xdotool key ctrl+m
dialog=$(wait_new_window "$before") || fail "no media Open dialog on Ctrl+M"
focus "$dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$WORK/beeps.mp4"
xdotool key Return
sleep 1.5
focus "$win"
xdotool key F3 # pause
sleep 1
player=$(wait_window "^Lantree$") || fail "no player window"
eval "$(xdotool getwindowgeometry --shell "$player")"
px=$X py=$Y pw=$WIDTH ph=$HEIGHT
lane_row=$((ph - 40 - 40))
# Columns holding a colour in the lane's middle row (ghost marks, dotted:
# anywhere in the lane's height), a run of them once.
columns() {
    local rows=1 top=$lane_row
    [ "${2:-}" = all ] && rows=80 top=$((ph - 40 - 80))
    import -window root "$WORK/now.png"
    convert "$WORK/now.png" -crop "${pw}x${rows}+${px}+$((py + top))" +repage txt:- |
        awk -F'[,:]' -v c="$1" '$0 ~ c {print $1}' | sort -nu | awk 'NR == 1 || $1 > last + 2 {print} {last = $1}'
}
mapfile -t marks < <(columns '#FFB000')
[ "${#marks[@]}" -ge 2 ] || fail "fewer than two caption marks in the lane: ${marks[*]:-none}"

open_correction() {
    focus "$win"
    # 자막편집 (Alt+S): from its first item down to 일괄 싱크 수정, the 14th.
    local before
    before=$(visible)
    xdotool key alt+s
    sleep 0.3
    for _ in $(seq 15); do xdotool key Down; done
    xdotool key Return
    correction=$(wait_new_window "$before") || fail "no batch correction dialog"
    [ "$(xdotool getwindowname "$correction")" = "싱크 일괄 수정" ] ||
        fail "the menu opened $(xdotool getwindowname "$correction"), not 싱크 일괄 수정"
    focus "$correction"
}

open_correction
# From the focused range field on: Tab to the amount, then the two points'
# fields; the last one (where the 7600 sync should go) gets 8000.
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab
xdotool key ctrl+a
xdotool type --delay 20 '8000'
sleep 0.6
import -window "$correction" "$OUT/dialog-preview.png"
mapfile -t ghosts < <(columns '#5AD2FF' all)
import -window root -crop "${pw}x${ph}+${px}+${py}" +repage "$OUT/player-lane-ghosts.png"
[ "${#ghosts[@]}" -ge 2 ] || fail "no ghost marks in the lane while the dialog is open: ${ghosts[*]:-none}"
ok "ghost marks at lane columns ${ghosts[*]} over the caption marks at ${marks[*]}"
xdotool key Return
sleep 0.6
mapfile -t after < <(columns '#5AD2FF' all)
[ "${#after[@]}" = 0 ] || fail "ghost marks stayed after OK: ${after[*]}"
focus "$win"
xdotool key ctrl+s
sleep 0.5
changed=$(diff <(utf8 "$WORK/original.smi") <(utf8 "$WORK/beeps.smi") | grep '^>' | sed 's/^> //; s/\r$//' || true)
expected=$(printf '%s\n' '<SYNC Start=2321><P Class=KRCC>&nbsp;' '<SYNC Start=4679><P Class=KRCC>두 번째 자막' \
    '<SYNC Start=4893><P Class=KRCC>&nbsp;' '<SYNC Start=7357><P Class=KRCC>세 번째 자막' '<SYNC Start=8000><P Class=KRCC>&nbsp;')
[ "$changed" = "$expected" ] || fail "the correction wrote other lines than the numbers: $changed"
ok "applied: 2000 stays, 7600 became 8000, the rest on their line; nothing else changed"
xdotool key ctrl+z
xdotool key ctrl+s
sleep 0.5
cmp -s "$WORK/beeps.smi" "$WORK/original.smi" || fail "Ctrl+Z did not restore the file byte for byte"
ok "Ctrl+Z restored the file byte for byte"

open_correction
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab
xdotool key ctrl+a
xdotool type --delay 20 '9000'
sleep 0.6
mapfile -t ghosts < <(columns '#5AD2FF' all)
[ "${#ghosts[@]}" -ge 2 ] || fail "no ghost marks the second time"
xdotool key Escape
sleep 0.6
mapfile -t after < <(columns '#5AD2FF' all)
[ "${#after[@]}" = 0 ] || fail "ghost marks stayed after Cancel: ${after[*]}"
focus "$win"
xdotool key ctrl+s
sleep 0.5
cmp -s "$WORK/beeps.smi" "$WORK/original.smi" || fail "Cancel changed the file"
ok "Cancel: no ghosts, the file as it was"
echo "screenshots in $OUT"
