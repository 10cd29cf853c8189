#!/usr/bin/env bash
# Builds the libFuzzer target of the aircraft's configuration-file readers
# (aircraft.cfg, panel.cfg, sound.cfg, model.cfg and the profile functions
# under them) with clang, the address and undefined-behaviour sanitizers on
# the simulator-file models and the INI sources, and runs it, by default for
# 5 minutes.
#   fuzz/run_simcfg_fuzz.sh [seconds]
# Needs clang with libFuzzer; the rest of the program is linked from a normal
# build in build-fuzz/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_RUN="${1:-300}"
BUILD="${TARVO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
OUT="$BUILD/fuzz"
CORPUS="$OUT/corpus-simcfg"
mkdir -p "$CORPUS"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-2}" --target tarvo_core tarvo_platform tarvo_addonmodel tarvo_archives tarvo_database

QT_FLAGS="$(pkg-config --cflags Qt6Widgets)"
QT_LIBS="$(pkg-config --libs Qt6Widgets Qt6Network)"
SAN="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
L="$BUILD/src"
clang++ -std=c++20 -g -O1 -fPIC $SAN -I"$ROOT/src" $QT_FLAGS \
  "$ROOT/fuzz/fuzz_simcfg.cpp" "$ROOT"/src/simconfig/*.cpp \
  "$ROOT/src/startup/modIniEngine.cpp" "$ROOT/src/startup/modIniProfile.cpp" "$ROOT/src/platform/TextFile.cpp" \
  -Wl,--start-group "$L/database/libtarvo_database.a" "$L/database/libtarvo_dbschema.a" \
  "$L/database/libtarvo_dbengine.a" "$L/addonmodel/libtarvo_addonmodel.a" "$L/archives/libtarvo_archives.a" "$L/common/libtarvo_core.a" \
  "$L/platform/libtarvo_platform.a" -Wl,--end-group \
  $QT_LIBS -lsqlite3 -lzip -larchive -lz -o "$OUT/fuzz_simcfg"

# Seeds: the first byte picks the file (0 aircraft.cfg, 1 panel.cfg, 2 sound.cfg, 3 model.cfg).
printf '\x00[fltsim.0]\r\ntitle=Caf\xe9 Jet ; old\r\nsim=Jet\r\nmodel=\r\npanel=..\\..\\x\r\ntexture=Blue\r\nkb_checklists=Jet_check\r\nui_manufacturer="Acme"\r\n[fltsim.1]\ntitle=Two\nsim=Jet\n[General]\r\nCategory=Airplane\r\nperformance=a\\nb\r\n' > "$CORPUS/seed-aircraft"
printf '\x01[Window Titles]\r\nWindow00=Main\r\n[Window00]\r\nfile=main.bmp\r\ngauge00=Mooney!Airspeed, 10, 20, 50\r\ngauge01=..\\..\\evil!x,1,1\r\n[VCockpit01]\r\ngauge00=a!b, 0,0\r\n' > "$CORPUS/seed-panel"
printf '\x01[fltsim]\r\nalias=..\\..\\..\\Other\\panel\r\n' > "$CORPUS/seed-panel-alias"
printf '\x02[ENGINE_GENERIC_START]\r\nfilename=start\r\n[WIND_SOUND]\nfilename=..\\wind\nflags=1\n[fltsim]\nalias=Other\\sound\n' > "$CORPUS/seed-sound"
printf '\x03[models]\r\nnormal=c172\r\ncrash=c172_crash.mdl ; c\r\n' > "$CORPUS/seed-model"
printf '\x00\xff\xfe[\x00f\x00l\x00t\x00s\x00i\x00m\x00.\x000\x00]\x00\r\x00\n\x00t\x00i\x00t\x00l\x00e\x00=\x00U\x00\r\x00\n\x00' > "$CORPUS/seed-utf16"

# The models need an application object; windows are never shown.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# The files live in memory (tmpfs) where there is one.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
ASAN_OPTIONS=detect_leaks=0 "$OUT/fuzz_simcfg" -artifact_prefix="$OUT/" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 "$CORPUS"
