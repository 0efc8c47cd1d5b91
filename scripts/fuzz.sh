#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) and runs each one to a given
# number of executions, a few at a time, then prints how many executions each reached
# and whether it crashed.
#
#   scripts/fuzz.sh [-r RUNS] [-c CPUS] [-p PROCS] [-j JOBS] [-n] [TARGET...]
#     -r RUNS   executions per target (default 10000000)
#     -c CPUS   CPU list the fuzzers are pinned to, as taskset takes it (default: all)
#     -p PROCS  targets run at the same time (default: the number of CPUs in -c)
#     -j JOBS   fuzzing processes per target (libFuzzer's -jobs and -workers), each
#               running RUNS / JOBS executions; they share the corpus (default 1)
#     -n        no build: use the fuzz build as it stands
#     TARGET    e.g. level_reader (default: every tests/fuzz/*_fuzz.cpp)
#
# Each target keeps its corpus, log and any crashing input under fuzz-out/<target>/ (or
# $FUZZ_OUT); the seeds in tests/fuzz/corpus/<target>/ and the dictionary
# tests/fuzz/<target>.dict, when there is one, start it. A crash leaves crash-* (or
# leak-*, timeout-*, oom-*) there: rerun it with build-fuzz/<target>_fuzz FILE.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${FUZZ_BUILD:-$root/build-fuzz}
out_root=${FUZZ_OUT:-$root/fuzz-out}
runs=10000000
cpus=""
procs=""
build=1
jobs=1
while getopts "r:c:p:j:n" opt; do
  case $opt in
    r) runs=$OPTARG ;;
    c) cpus=$OPTARG ;;
    p) procs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    n) build=0 ;;
    *) sed -n '5,13p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$root"/tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

if [ "$build" = 1 ]; then
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DRICOCHET_FUZZ=ON -DRICOCHET_TESTS=OFF -DRICOCHET_BENCH=OFF "${launcher[@]}"
  fi
  cmake --build "$build_dir" -j "${FUZZ_BUILD_JOBS:-4}" --target "${targets[@]/%/_fuzz}"
fi

if [ -z "$procs" ]; then
  if [ -n "$cpus" ]; then procs=$(taskset -c "$cpus" nproc); else procs=$(nproc); fi
fi
pin=()
if [ -n "$cpus" ]; then pin=(taskset -c "$cpus"); fi

# The longest input worth trying: a little past the largest real file of the kind, so
# the fuzzer spends its time on the format, not on copying bytes.
max_len() {
  case $1 in
    level_reader) echo 512 ;;
    number_list | play_script | physics_settings | host_message) echo 1024 ;;
    obj_mesh | table_loader | preference_store | prefab) echo 2048 ;;
    ui_package) echo 4096 ;;
    *) echo 4096 ;;
  esac
}

# Entropic scheduling costs more per run than it gains here (a third of the time on the
# table loader went to its bookkeeping); allocation stacks only one frame deep (a report
# still names the fault's own stack); UBSan's findings stop the run like a crash.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

run_target() {
  local target=$1 dir="$out_root/$1"
  mkdir -p "$dir/corpus"
  rm -f "$dir"/fuzz-*.log
  local args=("$dir/corpus")
  [ -d "$root/tests/fuzz/corpus/$target" ] && args+=("$root/tests/fuzz/corpus/$target")
  args+=(-max_len="$(max_len "$target")" -entropic=0 -timeout=60 -print_final_stats=1 -artifact_prefix="$dir/")
  if [ "$jobs" -gt 1 ]; then
    args+=(-runs="$(((runs + jobs - 1) / jobs))" -jobs="$jobs" -workers="$jobs")
  else
    args+=(-runs="$runs")
  fi
  [ -f "$root/tests/fuzz/$target.dict" ] && args+=(-dict="$root/tests/fuzz/$target.dict")
  local start=$SECONDS rc=0
  (cd "$dir" && "${pin[@]}" "$build_dir/${target}_fuzz" "${args[@]}") >"$dir/log" 2>&1 || rc=$?
  # With jobs each process writes its own fuzz-<n>.log beside the corpus.
  local execs seconds logs=("$dir/log")
  [ "$jobs" -gt 1 ] && logs=("$dir"/fuzz-*.log)
  execs=$(cat "${logs[@]}" | grep -o 'stat::number_of_executed_units: [0-9]*' | awk '{sum += $2} END {print sum + 0}')
  if [ "$jobs" -gt 1 ] && grep -q "ERROR: \|runtime error\|==ERROR" "${logs[@]}"; then rc=1; fi
  seconds=$((SECONDS - start))
  local verdict="clean"
  [ "$rc" != 0 ] && verdict="FAILED (exit $rc, see $dir/log)"
  printf '%-18s %12s executions %6s s %8s/s  %s\n' "$target" "$execs" "$seconds" "$((execs / (seconds > 0 ? seconds : 1)))" "$verdict" |
    tee -a "$out_root/summary.txt"
  [ "$rc" = 0 ]
}

mkdir -p "$out_root"
echo "# $(date -u +%FT%TZ) $(git -C "$root" rev-parse --short HEAD) runs=$runs cpus=${cpus:-all} procs=$procs jobs=$jobs" >>"$out_root/summary.txt"
failed=0
running=0
for target in "${targets[@]}"; do
  if [ ! -x "$build_dir/${target}_fuzz" ]; then
    echo "no fuzz target $target (looked for $build_dir/${target}_fuzz)" >&2
    exit 2
  fi
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$procs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
