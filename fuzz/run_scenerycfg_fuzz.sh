#!/usr/bin/env bash
# Builds the scenery library loader's libFuzzer target and runs it, by default
# for 5 minutes:
#   fuzz/run_scenerycfg_fuzz.sh [seconds]
# Needs clang with libFuzzer; the build is fuzz/FuzzBuild.sh's. 0 seconds
# builds the target and its seeds only.
set -euo pipefail
. "$(dirname "$0")/FuzzBuild.sh"
SECONDS_TO_RUN="${1:-300}"
fuzz_build fuzz_scenerycfg
OUT="$FUZZ_OUT"
CORPUS="$OUT/corpus-scenerycfg"
mkdir -p "$CORPUS"

# Seeds in the shapes the loader meets.
printf '[General]\r\nTitle=FS9 World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n[Area.001]\r\nTitle=Default Terrain\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\nRequired=TRUE\r\n\r\n[Area.002]\r\nTitle=Caf\xe9\r\nLocal=Addon Scenery\\x\r\nLayer=5\r\nActive= FALSE\r\nTexture_ID=1\r\n' > "$CORPUS/seed1"
printf '; c\n[Area.01]\nTITLE=a\nLayered=5\n[Area.1]\nlocal=C:\\abs\nLAYER=2\n[Cache.001]\nTitle=c\nLayer=9\nRemote=\\\\s\\c\n[Other]\nk=v\n' > "$CORPUS/seed2"
printf '[Area.005]\nLayer=3\n[Area.003]\nLayer=3\n[area.7]\nActive=false\nRequired=no\n[GENERAL]\nDescription=d\n' > "$CORPUS/seed3"

# The files live in memory (tmpfs) where there is one: every run writes and syncs the library.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
[ "$SECONDS_TO_RUN" -gt 0 ] || exit 0
ASAN_OPTIONS=detect_leaks=0 "$FUZZ_BIN" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 "$CORPUS"
