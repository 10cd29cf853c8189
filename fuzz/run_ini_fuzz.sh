#!/usr/bin/env bash
# Builds the libFuzzer target of the INI line engine and the profile functions
# with clang (address and undefined-behaviour sanitizers on the INI and
# text-file sources) and runs it, by default for 5 minutes.
#   fuzz/run_ini_fuzz.sh [seconds]
# Needs clang with libFuzzer; the rest of the program is linked from a
# normal build in build-fuzz/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_RUN="${1:-300}"
BUILD="${TARVO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
OUT="$BUILD/fuzz"
mkdir -p "$OUT/corpus"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-2}" --target tarvo_core tarvo_platform

QT_FLAGS="$(pkg-config --cflags Qt6Widgets)"
QT_LIBS="$(pkg-config --libs Qt6Widgets Qt6Network)"
SAN="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
clang++ -std=c++20 -g -O1 -fPIC $SAN -I"$ROOT/src" $QT_FLAGS \
  "$ROOT/fuzz/fuzz_ini.cpp" "$ROOT/src/startup/modIniEngine.cpp" "$ROOT/src/startup/modIniProfile.cpp" \
  "$ROOT/src/platform/TextFile.cpp" \
  "$BUILD/src/common/libtarvo_core.a" "$BUILD/src/platform/libtarvo_platform.a" \
  $QT_LIBS -o "$OUT/fuzz_ini"

# A few seeds in the shapes the engine meets.
printf '\x00\x01\x02\x03[fltsim.0]\r\ntitle = Pilot'"'"'s Plane ; old\r\nk=\r\n\r\n[General]\r\npath=c:/x;y\r\n' > "$OUT/corpus/seed1"
printf '\x05\x02\x01\x07; top\n[A]\n\tkey\t= v // note\n[A]\nk= ; c\n[B] ; x\n' > "$OUT/corpus/seed2"
printf '\x06\x01\x00\x00[]\r\n=x\r\n[a]b]\r\n'"'"'q'"'"' '"'"'r\r' > "$OUT/corpus/seed3"

printf '\x08\x03\x01\x05\xef\xbb\xbf[fltsim.0]\r\ntitle=Caf\xe9\r\nk=1\n[Main]\nx=2\n' > "$OUT/corpus/seed4"
printf '\x10\x01\x02\x03\xff\xfe[\x00M\x00]\x00\r\x00\n\x00k\x00=\x00\xe9\x00\r\x00\n\x00' > "$OUT/corpus/seed5"

# The files live in memory (tmpfs) where there is one: every run writes the profile file.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
ASAN_OPTIONS=detect_leaks=0 "$OUT/fuzz_ini" -artifact_prefix="$OUT/" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 "$OUT/corpus"
