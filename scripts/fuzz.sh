#!/usr/bin/env bash
# Runs fuzz targets from their committed seeds (fuzz/corpus/<name>):
#   fuzz.sh [--seeds-only] FUZZER SEEDS FOUND [libFuzzer options...]
#       one target (the tests, with --seeds-only)
#   fuzz.sh --all BUILD SECONDS [JOBS]
#       every target of a fuzz build for SECONDS, JOBS at a time (make fuzz)
# New inputs go to FOUND, kept between runs and never into the seeds;
# --seeds-only empties it first, so that a test run takes as long whatever
# was fuzzed before. An input that fails is kept in FOUND.crashes and named
# in the output. What the targets print themselves is dropped (the batch tool
# prints a lot); libFuzzer and the sanitizers still report.
set -euo pipefail
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

if [ "${1:-}" != --all ]; then
    seedsOnly=false
    [ "${1:-}" = --seeds-only ] && seedsOnly=true && shift
    fuzzer=$1 seeds=$2 found=$3
    shift 3
    if $seedsOnly; then rm -rf "$found"; fi
    mkdir -p "$found" "$found.crashes"
    exec "$fuzzer" -artifact_prefix="$found.crashes/" -close_fd_mask=3 -timeout=10 -rss_limit_mb=2048 \
        "$@" "$found" "$seeds"
fi

build=$2 seconds=$3 jobs=${4:-$(nproc)}
root="$(cd "$(dirname "$0")/.." && pwd)"
shopt -s nullglob
fuzzers=("$build"/fuzz/fuzz_*)
[ ${#fuzzers[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 1; }
echo "fuzzing ${#fuzzers[@]} targets for ${seconds}s each, $jobs at a time; logs in $build/fuzz/*.log"
run() {
    local name=${1##*/fuzz_}
    if "$0" "$1" "$root/fuzz/corpus/$name" "$build/fuzz/found/$name" -max_total_time="$seconds" \
        > "$build/fuzz/$name.log" 2>&1; then
        echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$build/fuzz/$name.log" || echo done)"
    else
        echo "$name: FAILED, see $build/fuzz/$name.log and $build/fuzz/found/$name.crashes" >&2
        return 1
    fi
}
status=0
running=0
for fuzzer in "${fuzzers[@]}"; do
    if ((running >= jobs)); then
        wait -n || status=1
        running=$((running - 1))
    fi
    run "$fuzzer" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || status=1
    running=$((running - 1))
done
exit $status
