#!/usr/bin/env bash
# Builds the libFuzzer target of the picture reader (its header measures and
# cut-file checks, and FreeImage's readers behind the budget) with clang, the
# address and undefined-behaviour sanitizers on the reader, and runs it, by
# default for 5 minutes, with no allocation allowed above the reader's 512 MB.
#   fuzz/run_pictureheader_fuzz.sh [seconds]
# Needs clang with libFuzzer and FreeImage; the rest of the program is linked
# from a normal build in build-fuzz/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_RUN="${1:-300}"
BUILD="${TARVO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
OUT="$BUILD/fuzz"
CORPUS="$OUT/corpus-pictureheader"
mkdir -p "$CORPUS"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-2}" --target tarvo_core tarvo_platform

QT_FLAGS="$(pkg-config --cflags Qt6Widgets Qt6Network)"
QT_LIBS="$(pkg-config --libs Qt6Widgets Qt6Network)"
SAN="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
L="$BUILD/src"
clang++ -std=c++20 -g -O1 -fPIC $SAN -I"$ROOT/src" $QT_FLAGS \
  "$ROOT/fuzz/fuzz_pictureheader.cpp" "$ROOT/src/pictures/FreeImageIO.cpp" \
  -Wl,--start-group "$L/common/libtarvo_core.a" "$L/platform/libtarvo_platform.a" -Wl,--end-group \
  $QT_LIBS -o "$OUT/fuzz_pictureheader"

# Seeds: small whole pictures and header bombs of every format read.
if [ -z "$(ls -A "$CORPUS")" ]; then
  clang++ -std=c++20 -O1 -fPIC -I"$ROOT/tests" $QT_FLAGS "$ROOT/fuzz/picture_seeds.cpp" \
    "$ROOT/tests/fixtures/PictureFixture.cpp" $QT_LIBS -o "$OUT/picture_seeds"
  "$OUT/picture_seeds" "$CORPUS"
fi

# The picture files live in memory (tmpfs) where there is one: every run writes one.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 "$OUT/fuzz_pictureheader" -artifact_prefix="$OUT/" \
  -max_total_time="$SECONDS_TO_RUN" -max_len=8192 -malloc_limit_mb=512 -rss_limit_mb=2560 -timeout=30 \
  -print_final_stats=1 "$CORPUS"
