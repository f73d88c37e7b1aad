#!/usr/bin/env bash
# Types Korean into the real program through a real input method under Xvfb,
# with a private D-Bus session, and checks the bytes each case saves.
# Usage: scripts/input-method.sh [build-dir] [fcitx5|ibus]
#   fcitx5 (the default): fcitx5 with its Hangul engine and Qt 6 frontend;
#   ibus: ibus-daemon with ibus-hangul, through Qt's own ibus plugin.
# It runs on a display of its own; a screenshot of a failure goes to $OUT,
# default <build-dir>/input-method-out/<engine>. Needs the input method's
# packages (fcitx5, fcitx5-hangul, fcitx5-frontend-qt6; or ibus, ibus-hangul
# and dconf-cli), xdotool, Xvfb and the build's close-window; exits 77
# (skipped) without them. FAST_RUNS (default 10) sets the fast-typing runs.
#
#  1. words, a space, a backspace inside a syllable, Enter and Ctrl+S while
#     composing;
#  2. a click elsewhere while composing: the syllable stays where it was typed;
#  3. the toolbar's Save while composing: the file has the syllable, and it
#     is committed once;
#  4. the close box while composing, then 예 at the save question: the file
#     has the syllable and the program ends;
#  5. a 33-character sentence typed with 1 ms between keys, FAST_RUNS times:
#     every run saves it exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
ENGINE=${2:-fcitx5}
case $BUILD in /*) ;; *) BUILD=$PWD/$BUILD ;; esac
BIN=$BUILD/cuewright
CLOSE=$BUILD/tests/close-window
OUT=${OUT:-$BUILD/input-method-out/$ENGINE}
[ -x "$BIN" ] || { echo "no $BIN: build first (make build)"; exit 1; }
QT_PLUGINS=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/qt6/plugins/platforminputcontexts
case $ENGINE in
    fcitx5)
        tools=(fcitx5 fcitx5-remote)
        files=("$QT_PLUGINS/libfcitx5platforminputcontextplugin.so") ;;
    ibus)
        tools=(ibus-daemon ibus gsettings)
        files=("$QT_PLUGINS/libibusplatforminputcontextplugin.so" /usr/libexec/ibus-dconf
            /usr/libexec/ibus-engine-hangul) ;;
    *) echo "unknown input method $ENGINE (fcitx5 or ibus)"; exit 2 ;;
esac
for tool in "${tools[@]}" xdotool Xvfb dbus-run-session iconv; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
for file in "${files[@]}" "$CLOSE"; do
    [ -e "$file" ] || { echo "skipped: no $file"; exit 77; }
done

if [ -z "${INPUT_METHOD_SESSION:-}" ]; then
    # Everything below runs inside a D-Bus session of its own, whose services
    # see this environment.
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
    export HOME=$WORK XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state XDG_DATA_HOME=$WORK/data
    export XDG_CACHE_HOME=$WORK/cache XDG_RUNTIME_DIR=$WORK/runtime INPUT_METHOD_SESSION=1 WORK OUT
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$OUT"
    chmod 700 "$XDG_RUNTIME_DIR"
    # A display number no one else uses, chosen by the server; kept as it is
    # while no client is connected, between two runs of the program.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$WORK/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT
    for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.02; done
    [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    export DISPLAY=:$(cat "$WORK/display")
    status=0
    dbus-run-session -- "$0" "$@" || status=$?
    exit $status
fi

im_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$im_pid" ] && kill "$im_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL ($ENGINE): $*"
    import -window root "$OUT/failure.png" 2>/dev/null || true
    # What the program and the input method said, for the test log.
    [ -f "$WORK/app.log" ] && tail -n 30 "$WORK/app.log" >&2
    [ -f "$WORK/im.log" ] && tail -n 10 "$WORK/im.log" >&2
    exit 1
}
ok() { echo "ok ($ENGINE): $*"; }

case $ENGINE in
fcitx5)
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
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
    fcitx5 --disable=xcb,xim,wayland,waylandim,notificationitem,kimpanel,clipboard,ibusfrontend,fcitx4frontend \
        >"$WORK/im.log" 2>&1 &
    im_pid=$!
    for _ in $(seq 200); do grep -q "Loaded addon hangul" "$WORK/im.log" && break; sleep 0.05; done
    ;;
ibus)
    # The settings go through dconf, where the Hangul engine reads them, and
    # must be there before the engine starts.
    gsettings set org.freedesktop.ibus.general preload-engines "['hangul']"
    gsettings set org.freedesktop.ibus.engine.hangul initial-input-mode "'hangul'"
    ibus-daemon --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-dconf \
        >"$WORK/im.log" 2>&1 &
    im_pid=$!
    # Qt finds the daemon through the address file it writes under
    # XDG_CONFIG_HOME, and only if the file is there when the program starts.
    for _ in $(seq 200); do
        ibus list-engine 2>/dev/null | grep -q '^ *hangul ' && break
        sleep 0.05
    done
    ibus list-engine 2>/dev/null | grep -q '^ *hangul ' || fail "ibus-daemon does not offer hangul"
    ;;
esac

# Whether the input method composes Hangul in the focused window.
im_ready() {
    case $ENGINE in
        fcitx5) [ "$(fcitx5-remote)" = 2 ] ;;
        ibus) ibus engine hangul 2>/dev/null && [ "$(ibus engine 2>/dev/null)" = hangul ] ;;
    esac
}

window=
# Starts the program on a file holding $1 and waits until the input method
# takes its keys.
start() {
    printf '%s' "$1" >"$WORK/t.smi"
    local module=$ENGINE
    [ "$ENGINE" = fcitx5 ] && module=fcitx
    QT_QPA_PLATFORM=xcb QT_IM_MODULE=$module "$BIN" "$WORK/t.smi" >"$WORK/app.log" 2>&1 &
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
        im_ready && return 0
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

# The close box asks the window to close; the save question is the program's
# second window, and 예 is its default button.
start "AB"
keys g k s
"$CLOSE" "$window"
question=
for _ in $(seq 200); do
    question=$(xdotool search --onlyvisible --pid "$app_pid" --class cuewright 2>/dev/null | grep -vx "$window" | head -1 || true)
    [ -n "$question" ] && break
    sleep 0.02
done
[ -n "$question" ] || fail "the close box while composing: no save question"
xdotool windowfocus --sync "$question"
keys Return
for _ in $(seq 250); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.02; done
kill -0 "$app_pid" 2>/dev/null && fail "the close box, then 예: the program is still running"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" = 0 ] || fail "the close box, then 예: the program ended with status $status"
[ "$(saved)" = "c7d14142" ] || fail "the close box while composing, then 예, saved $(saved)"
ok "the close box while composing, then 예, saves the syllable and ends"

# Fast typing: the order of keys is the order of the text. The sentence
# composes across syllables (ㅂㅅ as one final, then split), has shifted keys
# and punctuation between syllables.
sentence='좋아요, 자 그럼 오늘은 여기까지 하고 내일 다시 만납시다.'
typed='whgdkdy, wk rmfja dhsmfdms durlRkwl gkrh sodlf ektl aksskqtlek.'
expected=$(printf '%s' "$sentence" | iconv -f UTF-8 -t CP949 | od -An -tx1 -v | tr -d ' \n')
runs=${FAST_RUNS:-10}
exact=0
wrong=()
for run in $(seq "$runs"); do
    start ""
    xdotool type --delay 1 "$typed"
    # Every key has made its round trip before the save.
    sleep 0.5
    keys ctrl+s
    got=
    for _ in $(seq 50); do
        got=$(saved)
        [ "$got" = "$expected" ] && break
        sleep 0.02
    done
    if [ "$got" = "$expected" ]; then
        exact=$((exact + 1))
    else
        wrong+=("run $run: $(printf '%b' "$(printf '%s' "$got" | sed 's/../\\x&/g')" | iconv -f CP949 -t UTF-8 2>/dev/null || echo "$got")")
    fi
    stop
done
[ "$exact" = "$runs" ] || { printf '  %s\n' "${wrong[@]}"; fail "fast typing: $exact of $runs runs exact"; }
ok "fast typing, 1 ms between keys: $exact of $runs runs exact"
