# The scaffolding of the scripts that drive the real program: sourced after
# NUM (the display number) and OUT (where screenshots go) are set. Starts
# Xvfb on :$NUM unless a server answers there, makes a scratch folder $WORK
# holding fresh per-user folders (the XDG variables point into it), removes
# it all on exit (with the program whose id is in app_pid), and gives the
# helpers below.
export DISPLAY=:$NUM
started_xvfb=
if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb ":$NUM" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    started_xvfb=$!
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
fi

WORK=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$started_xvfb" ] && kill "$started_xvfb" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state XDG_RUNTIME_DIR=$WORK/runtime
export XDG_CACHE_HOME=$WORK/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*"; import -window root "$OUT/failure.png" 2>/dev/null || true; exit 1; }
ok() { echo "ok: $*"; }

# Waits for a visible window whose name matches; prints its id.
wait_window() {
    local name=$1 id
    for _ in $(seq 2000); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.003
    done
    return 1
}
wait_gone() {
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    return 1
}
# Keys go through XTEST to the window holding the focus.
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}
# The file's text in UTF-8.
utf8() { iconv -f CP949 -t UTF-8 "$1"; }
