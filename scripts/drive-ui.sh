#!/usr/bin/env bash
# Drives the real program under Xvfb with real key events and checks what it
# saves. Usage: scripts/drive-ui.sh [build-dir]   (display :91 unless DISPLAY_NUM
# is set; screenshots go to $OUT, default <build-dir>/drive-ui-out).
#
#  1. starts with a subtitle file on the command line, types Korean and ASCII
#     text, presses F1 (a sync line) and Ctrl+S, and checks the saved CP949 bytes;
#  2. File New, types, Ctrl+S through the Save As dialog, checks that file;
#  3. takes screenshots of the window with Korean text and with a menu open;
#  4. exits through the menu and checks the stored placement;
#  5. times the start-up to a shown window, and opening a large file.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BIN=$PWD/$BUILD/cuewright
NUM=${DISPLAY_NUM:-91}
OUT=${OUT:-$PWD/$BUILD/drive-ui-out}
KEEP=${KEEP:-}
mkdir -p "$OUT"
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }

# The window and dialog titles below are the English program's.
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8
source "$PWD/scripts/ui-session.sh"

# --- 1. a file from the command line, typed into and saved with Ctrl+S -----
printf '<SAMI>\r\n<BODY>\r\n' | iconv -f UTF-8 -t CP949 > "$WORK/sample.smi"
printf '첫 번째 자막\r\n</BODY>\r\n</SAMI>\r\n' | iconv -f UTF-8 -t CP949 >> "$WORK/sample.smi"

"$BIN" "$WORK/sample.smi" >"$OUT/app.log" 2>&1 &
app_pid=$!
win=$(wait_window "sample.smi - Lantree / Cuewright") || fail "no main window"
ok "main window shown with caption 'sample.smi - Lantree / Cuewright'"
focus "$win"

# Caret to the caption line, F1 there inserts the sync line in front of it.
xdotool key ctrl+Home Down Down
xdotool key F1
sleep 0.1
# The end of the text: a new caption typed in Korean and ASCII.
xdotool key ctrl+End
xdotool type --delay 80 '두 번째 자막 second'
xdotool key Return
sleep 0.2
import -window root "$OUT/main-window.png"
xdotool key ctrl+s
sleep 0.5
text=$(utf8 "$WORK/sample.smi")
grep -q '^<SYNC START=0>' <<<"$text" || fail "no sync line after F1: $text"
grep -q '두 번째 자막 second' <<<"$text" || fail "typed text missing: $text"
grep -q '첫 번째 자막' <<<"$text" || fail "the loaded caption is gone: $text"
grep -q $'\r$' <<<"$(head -1 "$WORK/sample.smi")" || fail "lines do not end in CR LF"
ok "F1, Korean typing and Ctrl+S saved CP949 bytes with CR LF"

# --- 2. File New, typed, Ctrl+S through the Save As dialog -----------------
xdotool key ctrl+n
sleep 0.3
xdotool search --onlyvisible --name "Untitled - Lantree / Cuewright" >/dev/null || fail "File New did not title Untitled"
xdotool type --delay 80 'new 자막'
xdotool key Tab
xdotool type --delay 80 'end'
xdotool key ctrl+s
dialog=$(wait_window "^Save As$") || fail "no Save As dialog"
focus "$dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$WORK/typed.smi"
xdotool key Return
sleep 0.6
[ -f "$WORK/typed.smi" ] || fail "Save As wrote nothing"
[ "$(utf8 "$WORK/typed.smi")" = $'new 자막\tend' ] || fail "Save As bytes: $(od -c "$WORK/typed.smi" | head)"
wait_window "typed.smi - Lantree / Cuewright" >/dev/null || fail "caption not renamed after Save As"
focus "$win"
ok "Save As through the dialog wrote 'new 자막<TAB>end' in CP949"

# --- 3. screenshots: Korean text and an open menu --------------------------
xdotool key ctrl+o
dialog=$(wait_window "^Open$") || fail "no Open dialog"
focus "$dialog"
xdotool type --delay 10 "$WORK/sample.smi"
xdotool key Return
wait_window "sample.smi - Lantree / Cuewright" >/dev/null || fail "File Open did not open sample.smi"
focus "$win"
xdotool key alt+s
sleep 0.5
import -window root "$OUT/menu-open.png"
# The first Escape closes the menu, the second leaves the menu bar.
xdotool key Escape Escape
sleep 0.2
ok "screenshots in $OUT (main-window.png, menu-open.png)"

# --- 3b. a video: Ctrl+M opens it, F1 while it plays, exit with it open ----
ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=frequency=440 \
    -t 20 -c:v mpeg4 -c:a mp3 "$WORK/video.avi"
xdotool key ctrl+m
dialog=$(wait_window "^(Open|열기)$") || fail "no media Open dialog on Ctrl+M"
focus "$dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$WORK/video.avi"
xdotool key Return
sleep 2
focus "$win"
[ "$(xdotool getwindowfocus)" = "$win" ] || fail "the main window did not take the focus back: $(xdotool getwindowfocus getwindowname)"
xdotool key ctrl+End F1
sleep 0.3
xdotool key ctrl+s
sleep 0.5
sync_ms=$(utf8 "$WORK/sample.smi" | sed -n 's/^<SYNC START=\([0-9]*\)>.*/\1/p' | sort -n | tail -1)
[ "${sync_ms:-0}" -gt 0 ] || fail "F1 during playback inserted no playback time: $(utf8 "$WORK/sample.smi")"
ok "F1 while the video played inserted a sync at ${sync_ms} ms"
echo "peak memory so far, with the video playing: $(($(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status") / 1024)) MB"

# --- 4. exit through the menu (the player window still open) ---------------
xdotool key alt+f
sleep 0.3
xdotool key x
wait_gone "$app_pid" || fail "the program did not end on 끝내기"
app_pid=
ini=$XDG_CONFIG_HOME/Lantree/Cuewright.ini
grep -q '^cx=800' "$ini" && grep -q '^x=10' "$ini" || fail "placement not stored: $(cat "$ini")"
grep -q 'File1=' "$ini" || fail "recent files not stored"
ok "exit stored the placement and the recent-file list"

# --- 5. timings ----------------------------------------------------------
now_ms() { date +%s%3N; }
time_start() {  # time_start <caption> [file]
    local t0 t1
    t0=$(now_ms)
    "$BIN" "${@:2}" >/dev/null 2>&1 &
    app_pid=$!
    wait_window "$1" >/dev/null || fail "no window for timing"
    t1=$(now_ms)
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=
    echo $((t1 - t0))
}
best() { sort -n | head -1; }
startup=$(for _ in 1 2 3 4 5; do time_start "Untitled - Lantree / Cuewright"; done | best)
echo "start-up to a shown window (best of 5): ${startup} ms"

# About 600 KB of captions, CR LF, CP949.
awk 'BEGIN {
    printf "<SAMI>\r\n<BODY>\r\n"
    for (n = 0; n < 7900; n++)
        printf "<SYNC Start=%d><P>자막 번호 %d 입니다. The caption text number %d\r\n", n * 1500, n, n
    printf "</BODY>\r\n</SAMI>\r\n"
}' | iconv -f UTF-8 -t CP949 > "$WORK/big.smi"
echo "big.smi: $(grep -c '<SYNC' "$WORK/big.smi") captions"
ls -l "$WORK/big.smi" | awk '{print "big.smi:", $5, "bytes"}'
bigtime=$(for _ in 1 2 3 4 5; do time_start "big.smi - Lantree / Cuewright" "$WORK/big.smi"; done | best)
echo "start-up with the 600 KB file to a shown window (best of 5): ${bigtime} ms"

"$BIN" "$WORK/big.smi" >/dev/null 2>&1 &
app_pid=$!
wait_window "big.smi - Lantree / Cuewright" >/dev/null
sleep 1.5
rss=$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")
echo "peak memory with the 600 KB file open, no video: $((rss / 1024)) MB"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=
echo "all checks passed"
