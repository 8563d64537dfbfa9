#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz and runs each one, side by side, for the
# given number of seconds (default 30) on a working corpus of its own, seeded from fuzz/corpus
# (the save files) and, for the backup restore, fuzz/backup_corpus; the sync device-file reader
# from fuzz/device_file_corpus.
# Prints libFuzzer's figures; fails when a target finds a crash, a hang or a leak.
set -euo pipefail
seconds=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$here/../build/fuzz}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKORVANA_WERROR=ON >/dev/null
cmake --build "$build" -j 3 >/dev/null
pids=()
targets=(ini_document save_file backup_restore device_file)
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/artifacts"
  # The save-file targets start from the save files; the restore also from backups and CSVs.
  seeds=("$here/corpus")
  dict="$here/ini.dict"
  if [[ $target == backup_restore ]]; then
    seeds+=("$here/backup_corpus")
    dict="$here/backup.dict"
  fi
  if [[ $target == device_file ]]; then
    seeds=("$here/device_file_corpus")
    dict="$here/device_file.dict"
  fi
  "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$dict" -artifact_prefix="$build/artifacts/${target}-" -print_final_stats=1 \
    "$corpus" "${seeds[@]}" >"$build/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
for target in "${targets[@]}"; do
  echo "== $target"
  grep -E "^#[0-9]+[[:space:]]+DONE|stat::new_units_added|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|ERROR|SUMMARY" \
    "$build/$target.log" || true
done
[[ $status -eq 0 ]] || { echo "a fuzz target failed; see $build/*.log and $build/artifacts" >&2; exit 1; }
