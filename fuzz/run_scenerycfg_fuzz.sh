#!/usr/bin/env bash
# Builds the scenery library loader's libFuzzer target with clang (address and
# undefined-behaviour sanitizers on the scenery library's own sources) and runs
# it, by default for 5 minutes.
#   fuzz/run_scenerycfg_fuzz.sh [seconds]
# Needs clang with libFuzzer; the rest of the program is linked from a normal
# build in build-fuzz/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_RUN="${1:-300}"
BUILD="${TARVO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
OUT="$BUILD/fuzz"
CORPUS="$OUT/corpus-scenerycfg"
mkdir -p "$CORPUS"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-2}" --target tarvo_core tarvo_platform tarvo_addonmodel

QT_FLAGS="$(pkg-config --cflags Qt6Widgets)"
QT_LIBS="$(pkg-config --libs Qt6Widgets Qt6Network)"
SAN="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
SC="$ROOT/src/simconfig"
clang++ -std=c++20 -g -O1 -fPIC $SAN -I"$ROOT/src" $QT_FLAGS \
  "$ROOT/fuzz/fuzz_scenerycfg.cpp" "$SC/CSceneryCfgMgr.cpp" "$SC/CSceneryCfgMgr_Areas.cpp" \
  "$SC/CSceneryCfgItem.cpp" "$SC/ISceneryServices.cpp" \
  "$BUILD/src/common/libtarvo_core.a" "$BUILD/src/platform/libtarvo_platform.a" \
  $QT_LIBS -o "$OUT/fuzz_scenerycfg"

# Seeds in the shapes the loader meets.
printf '[General]\r\nTitle=FS9 World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n[Area.001]\r\nTitle=Default Terrain\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\nRequired=TRUE\r\n\r\n[Area.002]\r\nTitle=Caf\xe9\r\nLocal=Addon Scenery\\x\r\nLayer=5\r\nActive= FALSE\r\nTexture_ID=1\r\n' > "$CORPUS/seed1"
printf '; c\n[Area.01]\nTITLE=a\nLayered=5\n[Area.1]\nlocal=C:\\abs\nLAYER=2\n[Cache.001]\nTitle=c\nLayer=9\nRemote=\\\\s\\c\n[Other]\nk=v\n' > "$CORPUS/seed2"
printf '[Area.005]\nLayer=3\n[Area.003]\nLayer=3\n[area.7]\nActive=false\nRequired=no\n[GENERAL]\nDescription=d\n' > "$CORPUS/seed3"

# The files live in memory (tmpfs) where there is one: every run writes and syncs the library.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
ASAN_OPTIONS=detect_leaks=0 "$OUT/fuzz_scenerycfg" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 "$CORPUS"
