#!/usr/bin/env bash
# Builds the libFuzzer target of the INI line engine and the profile functions
# and runs it, by default for 5 minutes:
#   fuzz/run_ini_fuzz.sh [seconds]
# Needs clang with libFuzzer; the build is fuzz/FuzzBuild.sh's. 0 seconds
# builds the target and its seeds only.
set -euo pipefail
. "$(dirname "$0")/FuzzBuild.sh"
SECONDS_TO_RUN="${1:-300}"
fuzz_build fuzz_ini
OUT="$FUZZ_OUT"
mkdir -p "$OUT/corpus"

# A few seeds in the shapes the engine meets.
printf '\x00\x01\x02\x03[fltsim.0]\r\ntitle = Pilot'"'"'s Plane ; old\r\nk=\r\n\r\n[General]\r\npath=c:/x;y\r\n' > "$OUT/corpus/seed1"
printf '\x05\x02\x01\x07; top\n[A]\n\tkey\t= v // note\n[A]\nk= ; c\n[B] ; x\n' > "$OUT/corpus/seed2"
printf '\x06\x01\x00\x00[]\r\n=x\r\n[a]b]\r\n'"'"'q'"'"' '"'"'r\r' > "$OUT/corpus/seed3"

printf '\x08\x03\x01\x05\xef\xbb\xbf[fltsim.0]\r\ntitle=Caf\xe9\r\nk=1\n[Main]\nx=2\n' > "$OUT/corpus/seed4"
printf '\x10\x01\x02\x03\xff\xfe[\x00M\x00]\x00\r\x00\n\x00k\x00=\x00\xe9\x00\r\x00\n\x00' > "$OUT/corpus/seed5"
# A section removed with the only bytes that were not UTF-8: the rest reads
# as UTF-8 afterwards, the same bytes as other characters.
printf '\x88\x03\x01\x05\x00\x00\x00\x00f\x01\x07; top\n[I]\n\tkey\xef\xbb\xbfop\n; top\n[A]\n\t\nkey\xef\xbb\xbfop\ny\xef\xbb\xbfozp\n; tggggggggop\xf6\x98' > "$OUT/corpus/seed6"
# A write that replaces the line holding the file's only byte that is not
# UTF-8: the file then reads as UTF-8, every other line's bytes as before.
printf '\x00\x01\x00\x05[A]\r\nt=caf\xc3\xa9\r\nk=\xe9\r\n' > "$OUT/corpus/seed7"
# The same where the section's own name is not ASCII: after the write the
# section reads under another name, its bytes as before.
printf '\x00\x01\x00\x05[A\xc3\xa9]\r\nk=\xe9\r\n' > "$OUT/corpus/seed8"
printf '\x00\x01\x00\x05[\xef\xbb\xbfA]\r\n\nk=\xe9\r\n' > "$OUT/corpus/seed9"

# The files live in memory (tmpfs) where there is one: every run writes the profile file.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
[ "$SECONDS_TO_RUN" -gt 0 ] || exit 0
ASAN_OPTIONS=detect_leaks=0 "$FUZZ_BIN" -artifact_prefix="$OUT/" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 "$OUT/corpus"
