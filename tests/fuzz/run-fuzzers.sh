#!/usr/bin/env bash
# Runs every fuzz target of a VELLUMI_FUZZ build for a bounded time, two at
# a time, each from a scratch copy of its seed corpus (the tree's corpus is
# only read). Prints each target's executions per second; a crash, leak,
# sanitizer report or time-out fails the run, and its input is kept in
# BUILD/findings/ to be minimised and added to crashers/TARGET/.
# Usage: run-fuzzers.sh BUILD [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
# Every target the build made, so that none is left out.
mapfile -t targets < <(cd "$build/bin" && ls fuzz_* 2> /dev/null | sed 's/^fuzz_//')
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/bin"
  exit 1
fi

rm -rf "$build/fuzz-work" "$build/findings"
mkdir -p "$build/findings"

run_one() {
  local target=$1 work=$build/fuzz-work/$1
  mkdir -p "$work"
  local seeds=("$here/corpus/$target")
  [ -d "$here/crashers/$target" ] && seeds+=("$here/crashers/$target")
  local options=()
  [ -f "$here/$target.dict" ] && options+=("-dict=$here/$target.dict")
  local code=0
  "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 \
    "${options[@]}" -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
    "$work" "${seeds[@]}" > "$build/fuzz-work/$target.log" 2>&1 || code=$?
  echo "$code" > "$build/fuzz-work/$target.status"
}
export -f run_one
export build seconds here

start=$(date +%s)
status=0
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one {}'

for target in "${targets[@]}"; do
  log=$build/fuzz-work/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  if grep -qE '^==[0-9]+==ERROR|runtime error|^SUMMARY: libFuzzer' "$log"; then
    echo "fuzz $target: FINDING after ${runs:-?} runs"
    tail -n 40 "$log"
    status=1
  elif [ "$(cat "$build/fuzz-work/$target.status")" != 0 ]; then
    echo "fuzz $target: did not run"
    tail -n 10 "$log"
    status=1
  else
    echo "fuzz $target: ${runs:-?} runs, ${speed:-?} per second, no finding"
  fi
done
echo "fuzzing took $(( $(date +%s) - start )) s"
if ls "$build/findings"/* > /dev/null 2>&1; then
  echo "inputs kept in $build/findings:"
  ls -l "$build/findings"
  status=1
fi
exit $status
