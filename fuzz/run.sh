#!/usr/bin/env bash
# Runs each fuzz target for the given number of seconds (60 by default), starting from its
# seed cases. A finding stops the run with the target's report and the input that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

fuzz/build.sh
for name in codicefiscale partitaiva creditcard iban picture; do
  corpus="build/fuzz/corpus/$name"
  build/fuzz/replay_$name --write-seeds "$corpus"
  echo "== $name: $seconds s"
  build/fuzz/fuzz_$name "$corpus" -max_total_time="$seconds" -print_final_stats=1 \
    -rss_limit_mb=1024 -timeout=2 -artifact_prefix="build/fuzz/finding-$name-"
done
