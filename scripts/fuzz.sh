#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in their own build
# folder and runs each for the seconds its fuzz/<name>.conf gives, seeded with the folders it names.
# Usage: scripts/fuzz.sh [name [seconds]]   (no name: every target, one after another)
# FUZZ_SECONDS overrides every target's time. Exit status: 0 when nothing was found; otherwise the failing
# fuzzer's, with the failing input in <build>/artifacts.
# The code's own messages are silenced (close_fd_mask); sanitizer reports still show.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${JOBS:-3}"

names=()
if [ $# -ge 1 ]; then
  names=("$1")
  [ -f "fuzz/$1.conf" ] || { echo "no fuzz target named $1" >&2; exit 2; }
else
  for conf in fuzz/*.conf; do names+=("$(basename "$conf" .conf)"); done
fi

cmake -S . -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTK_BUILD_FUZZ=ON -DTK_BUILD_TESTS=OFF -DTK_BUILD_BENCH=OFF ${FUZZ_CMAKE_ARGS:-} >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$FUZZ_BUILD_DIR" --target "${targets[@]}" -j "$JOBS"

export QT_QPA_PLATFORM=offscreen
# Big picture decodes (up to the image reader's limit) leave the sanitizer's allocator holding memory for a while.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=64}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
artifacts="$FUZZ_BUILD_DIR/artifacts"
mkdir -p "$artifacts"

conf_value() { sed -n "s/^$2 //p" "fuzz/$1.conf" | head -n 1; }

for n in "${names[@]}"; do
  seconds="${FUZZ_SECONDS:-$(conf_value "$n" seconds)}"
  [ $# -ge 2 ] && seconds="$2"
  corpus="$FUZZ_BUILD_DIR/corpus/$n"
  mkdir -p "$corpus"
  args=(-max_total_time="${seconds:-30}" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$artifacts/$n-"
        -print_final_stats=1 -close_fd_mask=2)
  dict="$(conf_value "$n" dict)"; [ -n "$dict" ] && args+=(-dict="$dict")
  max_len="$(conf_value "$n" max_len)"; [ -n "$max_len" ] && args+=(-max_len="$max_len")
  # New inputs go to the build folder's corpus; the seed folders are read only.
  read -r -a seeds <<< "$(conf_value "$n" seeds)"
  echo "== fuzz_$n for ${seconds:-30} s"
  log="$FUZZ_BUILD_DIR/fuzz_$n.log"
  status=0
  "$FUZZ_BUILD_DIR/fuzz/fuzz_$n" "${args[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  tail -n 6 "$log"
  [ "$status" -eq 0 ] || { echo "fuzz_$n found a failure (exit $status); input in $artifacts" >&2; exit "$status"; }
done
