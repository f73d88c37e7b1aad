#!/usr/bin/env bash
# How exact F1's stamps are against the sound as the sound server plays it, at
# every speed (bench/ui/stamps_heard.cpp says what is measured). Not part of
# `make test`: it needs Xvfb, PulseAudio and a few free cores.
#   scripts/stamp-heard-bench.sh [BUILD_DIR] [ROUNDS]
# PulseAudio runs privately, in this run's own folder, with one null sink
# whose monitor parec records (Debian: pulseaudio, pulseaudio-utils). Four
# cores of the machine are used, from the last one down: one for the
# measuring threads, one for Xvfb and the sound server, two for the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
rounds=${2:-30}
tool=$build/bench/bench_ui_stamps_heard
[ -x "$tool" ] || { echo "build bench_ui_stamps_heard first" >&2; exit 1; }
for program in pulseaudio parec Xvfb ffmpeg; do
    command -v "$program" >/dev/null || {
        echo "$program is missing (apt-get install pulseaudio pulseaudio-utils xvfb ffmpeg)" >&2
        exit 1
    }
done
cpus=$(nproc)
[ "$cpus" -ge 4 ] || { echo "needs 4 cores" >&2; exit 1; }
measure=$((cpus - 1))
server=$((cpus - 2))
program="$((cpus - 4)),$((cpus - 3))"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The frame number as 12 stripes, bit k in stripe k from the left; a 1 ms
# pulse (a click) at every whole second, a 1 kHz tone from every half second
# for 250 ms.
ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "color=c=black:s=192x144:r=25:d=240,format=gray,geq=lum='if(mod(floor(N/pow(2\,floor(X*12/W)))\,2)\,235\,16)'" \
    -f lavfi -i "aevalsrc=exprs='if(lt(mod(t\,1)\,0.001)\,0.9\,if(between(mod(t\,1)\,0.5\,0.75)\,0.5*sin(2*PI*1000*t)\,0))':s=48000:d=240,aformat=channel_layouts=stereo" \
    -c:v ffv1 -pix_fmt yuv420p -c:a pcm_s16le -shortest "$work/clip.mkv"

# A sound server of this run's own: its sockets and state under $work.
mkdir -p -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home PULSE_RUNTIME_PATH=$work/run/pulse
taskset -c "$server" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=heard rate=48000 channels=2" \
    -L "module-native-protocol-unix socket=$work/run/native auth-anonymous=1" \
    --log-target=file:"$work/pulse.log" >/dev/null 2>&1 &
pids+=($!)
export PULSE_SERVER=unix:$work/run/native
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null || { echo "PulseAudio did not start" >&2; cat "$work/pulse.log" >&2; exit 1; }

taskset -c "$server" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")

echo "starting the program"
DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 taskset -c "$program,$measure" "$tool" "$work/clip.mkv" "$rounds" "$measure"
