#!/usr/bin/env bash
# A two-language subtitle timed end to end with real key events under Xvfb:
# the real program, the real engine. A test of the suite.
# Usage: scripts/bilingual-timing.sh [build-dir]   (screenshots go to $OUT,
# default <build-dir>/bilingual-out). Needs Xvfb, xdotool, ffmpeg, ImageMagick
# and python3; exits 77 (skipped) without them.
#
#  1. tests/data/bilingual/untimed-ko-en.smi (a CP949 header naming KRCC and
#     ENCC, then a pasted script of Korean and English lines in turn) opens
#     with its first class chosen; F10 twice chooses every class;
#  2. with a clip playing, F1 and F2 time the script in one pass; Ctrl+S
#     saves a file whose every sync carries both classes, in time order, and
#     whose exports per language give back the script's lines;
#  3. F9 on one sync, with each choice in turn: the engine shows the Korean
#     caption, the English one, then both stacked. What it shows is read off
#     the picture: the clip is black, the captions are white, and that
#     sync's Korean is one short word under a long English sentence.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath -m "${1:-build}")
BIN=$BUILD/cuewright
TOOL=$BUILD/cuewright-sami
FIXTURE=tests/data/bilingual/untimed-ko-en.smi
OUT=${OUT:-$BUILD/bilingual-out}
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }
for tool in Xvfb xdotool ffmpeg import convert python3; do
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

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.02; done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$WORK/display")

fail() {
    echo "FAIL: $*"
    import -window root "$OUT/failure.png" 2>/dev/null || true
    [ -f "$WORK/app.log" ] && tail -n 30 "$WORK/app.log" >&2
    exit 1
}
ok() { echo "ok: $*"; }

windows() {
    xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | grep -vx "${main:-none}" || true
}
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
wait_focus() {
    for _ in $(seq 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.01
    done
    return 1
}
focus_main() {
    xdotool windowfocus --sync "$main"
    wait_focus "$main" || fail "the main window does not take the keys"
}

# Black, so that everything bright in the picture is a caption.
ffmpeg -nostdin -v error -y -f lavfi -i color=black:size=640x360:rate=25:duration=40 -c:v mpeg4 -q:v 4 "$WORK/clip.avi"
cp "$FIXTURE" "$WORK/movie.smi"

# --- 1. the document's classes ------------------------------------------------
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$BIN" "$WORK/movie.smi" >"$WORK/app.log" 2>&1 &
app_pid=$!
main=
main=$(wait_window "movie.smi - Lantree / Cuewright") || fail "no main window"
focus_main
# The caret on the first line after <BODY>.
body=$(grep -n '^<BODY>' "$FIXTURE" | cut -d: -f1)
xdotool key ctrl+Home
xdotool key --delay 5 --repeat "$body" Down
xdotool key F10 F10
sleep 0.3
import -window "$main" "$OUT/main-window.png"

# --- 2. timing the script in one pass -----------------------------------------
xdotool key ctrl+m
dialog=$(wait_window "^(Open|열기)$") || fail "no media Open dialog on Ctrl+M"
xdotool windowfocus --sync "$dialog"
wait_focus "$dialog" || fail "the media Open dialog does not take the keys"
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 5 "$WORK/clip.avi"
xdotool key Return
player=$(wait_window "^Lantree") || fail "no player window"
wait_focus "$main" || fail "the editor did not take the keys back from the media dialog"
# The clip plays as it opens.
# Six pairs of lines and two blanks; the fourth pair stays on for 4 s.
for step in F1:0.8 F1:0.8 F1:0.8 F2:0.5 F1:0.5 F1:4 F1:0.8 F2:0.8; do
    sleep "${step#*:}"
    xdotool key "${step%%:*}"
done
xdotool key F3 ctrl+s
for _ in $(seq 300); do grep -q 'START=' "$WORK/movie.smi" && break; sleep 0.01; done
cp "$WORK/movie.smi" "$OUT/timed.smi"

python3 - "$WORK/movie.smi" "$FIXTURE" <<'PY' || fail "the timed file is not what the keys should have written"
import re, sys
text = open(sys.argv[1], "rb").read().decode("cp949")
script = open(sys.argv[2], "rb").read().decode("cp949")
head, body = text.split("<BODY>\r\n", 1)
assert head + "<BODY>\r\n" == script.split("<BODY>\r\n", 1)[0] + "<BODY>\r\n", "the header changed"
lines = script.split("<BODY>\r\n", 1)[1].split("</BODY>")[0].split("\r\n")[:-1]
blocks = body.split("</BODY>")[0].split("<SYNC START=")[1:]
assert len(blocks) == 8, f"{len(blocks)} syncs"
starts = [int(b.split(">", 1)[0]) for b in blocks]
assert starts == sorted(starts) and len(set(starts)) == 8, f"times {starts}"
pairs = []
for b in blocks:
    paragraphs = re.findall(r"<P CLASS=(\w+)>(.*?)(?=<P CLASS=|$)", b.split(">", 1)[1], re.S)
    assert [c for c, _ in paragraphs] == ["KRCC", "ENCC"], f"classes of {b!r}"
    pairs.append([t.strip("\r\n") for _, t in paragraphs])
blank = ["&nbsp;", "&nbsp;"]
assert pairs[3] == blank and pairs[7] == blank, f"blanks {pairs[3]} {pairs[7]}"
captions = [p for i, p in enumerate(pairs) if i not in (3, 7)]
assert captions == [lines[i:i + 2] for i in range(0, 12, 2)], f"captions {captions}"
print("syncs", starts)
PY
ok "F1 and F2 with every class chosen timed the script in one pass: both classes in every sync"

"$TOOL" export --to srt "$WORK/movie.smi" || fail "the timed file does not export"
python3 - "$WORK/movie.ko.srt" "$WORK/movie.en.srt" <<'PY' || fail "the exports do not give back the script"
import sys
want = {
    "ko": ["기차가 늦네요.", "\"오늘도?\" 그녀가 물었다.", "표는 있어요?", "네.", "그럼 가요.", "서울까지 세 시간\n걸린대요."],
    "en": ["The train is late again.", "\"Again?\" she asked.", "Do you have your ticket?",
           "Yes, I bought it at the window this morning.", "Then let's go.", "Three hours to Seoul,\nthey say."],
}
for path, lang in zip(sys.argv[1:], ("ko", "en")):
    cues = open(path, encoding="utf-8-sig").read().replace("\r\n", "\n").strip().split("\n\n")
    texts = ["\n".join(c.split("\n")[2:]) for c in cues]
    assert texts == want[lang], f"{lang}: {texts}"
PY
ok "the exports per language give back both languages' lines"

# --- 3. the preview shows the class chosen -------------------------------------
# The caret on the fourth pair's sync: short Korean, long English.
line=$(grep -n 'START=' "$WORK/movie.smi" | sed -n 5p | cut -d: -f1)
focus_main
xdotool key ctrl+Home
[ "$line" -gt 1 ] && xdotool key --delay 5 --repeat $((line - 1)) Down
# The extent of the white in the video picture, "W H": the screen is taken
# whole (the preview makes the player window anew) and cut to the player
# window, then to the rows at its top whose left edge is black, which are
# the video's (the captions are centred; the lane under it is grey).
caption_box() {
    local id X Y WIDTH HEIGHT
    id=$(windows "^Lantree" | tail -1)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT/preview-$1.png"
    convert "$OUT/preview-$1.png" ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
w, h = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
def px(x, y):
    i = 3 * (y * w + x)
    return pixels[i:i + 3]
rows = 0
while rows < h and all(max(px(x, rows)) <= 12 for x in range(4)): rows += 1
xs = [x for y in range(rows) for x in range(w) if min(px(x, y)) > 100]
ys = [y for y in range(rows) for x in range(w) if min(px(x, y)) > 100]
print((max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if xs else (0, 0), rows)
' | tr -d '(),'
}
show() {
    xdotool key F9
    player=$(wait_window "^Lantree") || fail "no player window on F9"
    sleep 1.6
    focus_main
    xdotool key F3
    sleep 0.4
}
declare -A box
for choice in korean english both; do
    xdotool key F10
    show
    box[$choice]=$(caption_box "$choice")
    echo "$choice: ${box[$choice]}"
    xdotool key F3
done
read -r kw kh _ <<<"${box[korean]}"
read -r ew eh _ <<<"${box[english]}"
read -r bw bh _ <<<"${box[both]}"
((kw > 0 && kh > 0 && kw < 640 && kh < 200)) || fail "no Korean caption on screen: ${box[korean]}"
((ew > 2 * kw)) || fail "the English caption is not the long one: ${box[english]} against ${box[korean]}"
((bh > kh + eh / 2 && bh > eh + kh / 2)) || fail "both classes are not stacked: ${box[both]}"
((bw >= ew - 4)) || fail "the English line is not in the stacked caption: ${box[both]}"
ok "F9 shows the Korean caption, the English one, and both stacked, as chosen"
xdotool key ctrl+q
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.01; done
app_pid=
