#!/usr/bin/env bash
# Lets the bot play every hand-made level again and keeps the scripts it played, which the content
# tests replay to the exit (tests/data/bot/maps/<set>/NN.input). Run it after changing or adding
# levels; it prints one table per set and fails when the bot cannot finish a level.
#     tools/bot-maps.sh [JOBS]        (JOBS: levels played at once, default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-4}
binary=${GRIMVALE_BINARY:-build/grimvale}
status=0
for set in sprint core; do
    out=tests/data/bot/maps/$set
    rm -rf "$out"
    mkdir -p "$out"
    table=$("$binary" bot --maps "assets/maps/$set" --out "$out" --jobs "$jobs")
    echo "$set"
    echo "$table"
    # The closing line reads "finished N of M ..."; every level must be finished.
    if ! echo "$table" | tail -1 | grep -Eq '^finished ([0-9]+) of \1 '; then status=1; fi
done
exit $status
