# Sourced by fuzz/run_*_fuzz.sh.
#
# fuzz_build TARGET [PROGRAM...]: builds the libFuzzer target (and the other
# programs named) with clang in the fuzzing build (./build-fuzz, beside the
# plain build, or $TARVO_FUZZ_BUILD_DIR), where every library it links
# carries the fuzzer's coverage and the address and undefined-behaviour
# sanitizers (-DTARVO_FUZZ=ON). Sets FUZZ_BIN to the target and FUZZ_OUT to
# the folder that keeps the programs, the corpora and the findings.
#   JOBS  parallel compiles (default 2)
fuzz_build() {
  local root build
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  . "$root/scripts/build-folder.sh"
  build="${TARVO_FUZZ_BUILD_DIR:-$(tarvo_build_dir fuzz)}"
  if ! command -v clang++ >/dev/null; then
    echo "The fuzz targets need clang with libFuzzer (apt-get install clang)." >&2
    return 1
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVO_FUZZ=ON -DTARVO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "${JOBS:-2}" --target "$@"
  FUZZ_BIN="$build/fuzz/$1"
  FUZZ_OUT="$build/fuzz"
}
