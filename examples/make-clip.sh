#!/usr/bin/env bash
# Makes a 12-second test clip to time examples/sample-ko.smi against: a test
# picture with a running clock and a tone, which FFmpeg generates itself.
# Usage: make-clip.sh [OUT]   (default: sample-ko.mp4 beside this script)
set -euo pipefail
out=${1:-$(dirname "$0")/sample-ko.mp4}
ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=640x360:rate=25:duration=12" \
    -f lavfi -i "sine=frequency=440:beep_factor=4:duration=12" \
    -c:v libx264 -pix_fmt yuv420p -preset veryfast -c:a aac -b:a 96k -shortest "$out"
echo "$out"
