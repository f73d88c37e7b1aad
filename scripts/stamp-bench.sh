#!/usr/bin/env bash
# How exact F1, F2 and their paused stamps are against what is seen and heard,
# with real key presses while a CPU hog runs (bench/ui/stamps.cpp says what is
# measured). Not part of `make test`: it needs Xvfb and a few free cores.
#   scripts/stamp-bench.sh [BUILD_DIR] [ROUNDS] [HOGS] [UI_BUSY_MS]
# Four cores of the machine are used, from the last one down: one for the
# measuring threads, one for Xvfb, and two that the program shares with HOGS
# busy loops (default 4; 0 runs without the hog). UI_BUSY_MS (default 0) also
# keeps the program's own user-interface thread busy in bursts of up to that.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
rounds=${2:-40}
hogs=${3:-4}
busy=${4:-0}
tool=$build/bench/bench_ui_stamps
[ -x "$tool" ] || { echo "build bench_ui_stamps first" >&2; exit 1; }
cpus=$(nproc)
[ "$cpus" -ge 4 ] || { echo "needs 4 cores" >&2; exit 1; }
measure=$((cpus - 1))
server=$((cpus - 2))
shared="$((cpus - 4)),$((cpus - 3))"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The frame number as 12 stripes, bit k in stripe k from the left.
ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "color=c=black:s=192x144:r=25:d=150,format=gray,geq=lum='if(mod(floor(N/pow(2\,floor(X*12/W)))\,2)\,235\,16)'" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=150" \
    -c:v ffv1 -pix_fmt yuv420p -c:a pcm_s16le -shortest "$work/frames.mkv"

# A display number no one else uses: Xvfb picks it and says which.
taskset -c "$server" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")

for _ in $(seq 1 "$hogs"); do
    taskset -c "$shared" sh -c 'while :; do :; done' &
    pids+=($!)
done

DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 taskset -c "$shared,$measure" "$tool" "$work/frames.mkv" "$rounds" "$measure" "$busy"
