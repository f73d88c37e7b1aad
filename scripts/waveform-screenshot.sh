#!/usr/bin/env bash
# Drives the real program under Xvfb with a generated clip whose audio beeps
# at known times and a subtitle with syncs at those times: opens the clip
# with Ctrl+M, pauses, takes a screenshot of the player window's waveform
# lane, then clicks a sync's mark (the caret goes to its line: a typed
# marker lands there) and drags another (exactly that number changes), and
# checks the saved file after each.
#   scripts/waveform-screenshot.sh [BUILD_DIR]   (display :98 unless DISPLAY_NUM is set;
#   screenshots go to $OUT, default <build-dir>/waveform-out)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BIN=$PWD/$BUILD/cuewright
NUM=${DISPLAY_NUM:-98}
OUT=${OUT:-$PWD/$BUILD/waveform-out}
mkdir -p "$OUT"
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }

source "$PWD/scripts/ui-session.sh"
mkdir -p "$XDG_CONFIG_HOME/Lantree"
export LIBGL_ALWAYS_SOFTWARE=1

# Beeps at 2.0-2.3 s, 4.5-4.7 s (quieter) and 7.0-7.6 s; keyframes every 3 s.
beep() { echo "$3*sin(2*PI*880*t)*between(t\\,$1\\,$2)"; }
ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=12:size=640x360:rate=25 \
    -f lavfi -i "aevalsrc=$(beep 2 2.3 0.8)+$(beep 4.5 4.7 0.4)+$(beep 7 7.6 0.8):s=48000:c=stereo:d=12" \
    -c:v mpeg4 -q:v 5 -g 1000 -force_key_frames 0,3,6,9 -c:a aac -b:a 128k "$WORK/beeps.mp4"
printf '<SAMI>\r\n<BODY>\r\n<SYNC Start=2000><P Class=KRCC>첫 번째 자막\r\n<SYNC Start=2300><P Class=KRCC>&nbsp;\r\n<SYNC Start=4500><P Class=KRCC>두 번째 자막\r\n<SYNC Start=4700><P Class=KRCC>&nbsp;\r\n<SYNC Start=7000><P Class=KRCC>세 번째 자막\r\n<SYNC Start=7600><P Class=KRCC>&nbsp;\r\n</BODY>\r\n</SAMI>\r\n' |
    iconv -f UTF-8 -t CP949 >"$WORK/beeps.smi"
cp "$WORK/beeps.smi" "$WORK/original.smi"
# The editor on the left, the player on the right.
printf '[General]\r\nx=10\r\ny=10\r\ncx=700\r\ncy=600\r\n[Player]\r\nx=730\r\ny=10\r\ncx=540\r\ncy=480\r\n' \
    >"$XDG_CONFIG_HOME/Lantree/Cuewright.ini"

"$BIN" "$WORK/beeps.smi" >"$OUT/app.log" 2>&1 &
app_pid=$!
win=$(wait_window "beeps.smi - Lantree / Cuewright") || fail "no main window"
focus "$win"
xdotool key ctrl+m
dialog=$(wait_window "^(Open|열기)$") || fail "no media Open dialog on Ctrl+M"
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
import -window root -crop "${pw}x${ph}+${px}+${py}" +repage "$OUT/player-lane.png"
import -window root "$OUT/screen.png"
ok "screenshot of the player window ($pw x $ph at $px,$py): $OUT/player-lane.png"

# The lane is the 80-pixel strip above the 40-pixel read-out strip. Columns
# of a caption sync's colour along its middle row, left to right.
lane_row=$((ph - 40 - 40))
mark_columns() {
    import -window root "$WORK/now.png"
    convert "$WORK/now.png" -crop "${pw}x1+${px}+$((py + lane_row))" +repage txt:- |
        awk -F'[,:]' '/#FFB000/ {print $1}' | awk 'NR == 1 || $1 > last + 2 {print} {last = $1}'
}
mapfile -t marks < <(mark_columns)
[ "${#marks[@]}" -ge 2 ] || fail "fewer than two caption marks in the lane: ${marks[*]:-none}"
ok "caption marks at lane columns ${marks[*]}"

# A click on the second caption's mark (4500): the caret to its line, where a
# typed marker lands.
xdotool mousemove $((px + marks[1])) $((py + lane_row)) click 1
sleep 0.5
focus "$win"
xdotool type --delay 20 'Q'
xdotool key ctrl+s
sleep 0.5
line=$(utf8 "$WORK/beeps.smi" | grep -n '^Q<SYNC Start=4500>' | cut -d: -f1 || true)
[ "$line" = 5 ] || fail "the marker is not in front of the 4500 sync's line: $(utf8 "$WORK/beeps.smi")"
ok "a click on the mark of 4500 put the caret on its line (line $line)"
xdotool key ctrl+z
xdotool key ctrl+s
sleep 0.3
cmp -s "$WORK/beeps.smi" "$WORK/original.smi" || fail "undo did not restore the file"

# Dragging the first caption's mark (2000) 40 pixels to the right.
x0=$((px + marks[0]))
xdotool mousemove $x0 $((py + lane_row)) mousedown 1
for step in $(seq 2 2 40); do xdotool mousemove $((x0 + step)) $((py + lane_row)); sleep 0.01; done
xdotool mouseup 1
sleep 0.4
import -window root -crop "${pw}x${ph}+${px}+${py}" +repage "$OUT/player-lane-dragged.png"
focus "$win"
xdotool key ctrl+s
sleep 0.5
changed=$(diff <(utf8 "$WORK/original.smi") <(utf8 "$WORK/beeps.smi") | grep '^[<>]' || true)
old=$(grep -c '^< <SYNC Start=2000><P Class=KRCC>첫 번째 자막' <<<"$changed" || true)
new=$(sed -n 's/^> <SYNC Start=\([0-9]*\)><P Class=KRCC>첫 번째 자막\r\?$/\1/p' <<<"$changed")
[ "$(wc -l <<<"$changed")" = 2 ] && [ "$old" = 1 ] && [ -n "$new" ] && [ "$new" -gt 2000 ] ||
    fail "the drag changed more or less than the one number: $changed"
ok "dragging the mark of 2000 rewrote exactly that number, now $new"
xdotool key ctrl+z
xdotool key ctrl+s
sleep 0.3
cmp -s "$WORK/beeps.smi" "$WORK/original.smi" || fail "one undo did not take the drag back"
ok "one undo took the drag back"
echo "screenshots in $OUT"
