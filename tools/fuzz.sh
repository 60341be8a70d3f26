#!/usr/bin/env bash
# Runs the fuzz targets of a clang fuzz build (see the README), a few at a time, each for SECONDS.
# New inputs that reach new code go to fuzz/corpus-out/TARGET (not checked in); a crash is copied
# into the target's checked-in corpus, so that the normal build replays it as a test from then on.
# Each run's last status line (runs, coverage, features) is printed at its end.
#
#     tools/fuzz.sh [SECONDS] [PARALLEL] [TARGET...]     # defaults: 600 s, 4 at once, every target
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
parallel="${2:-4}"
shift 2 2>/dev/null || shift $#
build="$root/build-fuzz/fuzz"
logs="$root/build-fuzz/fuzz-logs"
mkdir -p "$logs"

if [[ $# -gt 0 ]]; then
    targets=("$@")
else
    targets=()
    for source in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# Inputs large enough to nest tens of thousands of levels, and the rig file whole.
max_len=200000
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_one() {
    local target="$1"
    local out="$root/fuzz/corpus-out/$target"
    local crashes="$logs/$target-crashes"
    mkdir -p "$out" "$crashes"
    "$build/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 \
        -artifact_prefix="$crashes/" "$out" "$root/fuzz/corpus/$target" >"$logs/$target.log" 2>&1
    local status=$?
    for crash in "$crashes"/*; do
        [[ -e "$crash" ]] && cp "$crash" "$root/fuzz/corpus/$target/"
    done
    echo "$target: exit $status: $(grep -E '^#[0-9]+' "$logs/$target.log" | tail -n 1)"
    return $status
}

failed=0
running=0
for target in "${targets[@]}"; do
    run_one "$target" &
    running=$((running + 1))
    if [[ $running -ge $parallel ]]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [[ $running -gt 0 ]]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
