#!/usr/bin/env bash
# Builds the libFuzzer target of the aircraft's configuration-file readers
# (aircraft.cfg, panel.cfg, sound.cfg, model.cfg and the profile functions
# under them) and runs it, by default for 5 minutes:
#   fuzz/run_simcfg_fuzz.sh [seconds]
# Needs clang with libFuzzer; the build is fuzz/FuzzBuild.sh's. 0 seconds
# builds the target and its seeds only.
set -euo pipefail
. "$(dirname "$0")/FuzzBuild.sh"
SECONDS_TO_RUN="${1:-300}"
fuzz_build fuzz_simcfg
OUT="$FUZZ_OUT"
CORPUS="$OUT/corpus-simcfg"
mkdir -p "$CORPUS"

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
[ "$SECONDS_TO_RUN" -gt 0 ] || exit 0
ASAN_OPTIONS=detect_leaks=0 "$FUZZ_BIN" -artifact_prefix="$OUT/" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 "$CORPUS"
