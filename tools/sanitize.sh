#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, runs every
# test under them, then plays long headless runs of generated levels (running right, jumping, picking
# up and using things, so the character dies, respawns, carries items and meets enemies and traps).
# Any sanitizer report, leak or failed run makes the script fail. Takes some minutes: not for CI.
#
#     tools/sanitize.sh [JOBS]          # JOBS defaults to 3
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-3}"
build="$root/build-asan"
levels=(1 5 20 60 200 431)
frames=3000
seed=7

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

started=$SECONDS
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGRIMVALE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
echo "== build: $((SECONDS - started)) s"

failed=0
started=$SECONDS
if ! ctest --test-dir "$build" -j "$jobs" --output-on-failure; then failed=1; fi
echo "== tests: $((SECONDS - started)) s"

runs="$(mktemp -d)"
trap 'rm -rf "$runs"' EXIT
for level in "${levels[@]}"; do
    started=$SECONDS
    mkdir -p "$runs/data-$level"
    status=0
    "$build/grimvale" --headless --level "$level" --seed "$seed" --frames "$frames" \
        --data-dir "$runs/data-$level" --input "$root/tools/sanitize-run.input" \
        >"$runs/level-$level.out" 2>"$runs/level-$level.err" || status=$?
    end="$(tail -n 1 "$runs/level-$level.out" || true)"
    if [[ $status -ne 0 ]] || grep -q "Sanitizer\|runtime error" "$runs/level-$level.err"; then
        echo "== level $level: FAILED (exit $status)"
        grep -v '^\[info\]\|^\[warning\]' "$runs/level-$level.err" | head -n 60
        failed=1
    else
        echo "== level $level: $((SECONDS - started)) s, $(grep -c '"event"' "$runs/level-$level.out" || true) events, $end"
    fi
done

exit $failed
