#!/usr/bin/env bash
# Builds the libFuzzer target of the picture reader (its header measures and
# cut-file checks, and FreeImage's readers behind the budget) and runs it, by
# default for 5 minutes, with no allocation allowed above the reader's 512 MB:
#   fuzz/run_pictureheader_fuzz.sh [seconds]
# Needs clang with libFuzzer and FreeImage; the build is fuzz/FuzzBuild.sh's.
# 0 seconds builds the target and its seeds only.
set -euo pipefail
. "$(dirname "$0")/FuzzBuild.sh"
SECONDS_TO_RUN="${1:-300}"
fuzz_build fuzz_pictureheader picture_seeds
OUT="$FUZZ_OUT"
CORPUS="$OUT/corpus-pictureheader"
mkdir -p "$CORPUS"

# Seeds: small whole pictures and header bombs of every format read.
if [ -z "$(ls -A "$CORPUS")" ]; then
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$OUT/picture_seeds" "$CORPUS"
fi

# The picture files live in memory (tmpfs) where there is one: every run writes one.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
[ "$SECONDS_TO_RUN" -gt 0 ] || exit 0
ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 "$FUZZ_BIN" -artifact_prefix="$OUT/" \
  -max_total_time="$SECONDS_TO_RUN" -max_len=8192 -malloc_limit_mb=512 -rss_limit_mb=2560 -timeout=30 \
  -print_final_stats=1 "$CORPUS"
