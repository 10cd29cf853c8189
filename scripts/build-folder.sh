# Sourced by the scripts: where a build of each kind lives.
#
# The plain build (scripts/test, scripts/run, scripts/screenshots) lives in
# ./build, or in the folder that TARVO_BUILD_DIR names. Every other kind of
# build lives beside it, in the same name followed by "-" and the kind
# (./build-release, ./build-sanitize; with TARVO_BUILD_DIR=/x/t: /x/t-release,
# /x/t-sanitize), so that no script rebuilds another's tree.

# tarvo_build_dir [KIND]: the folder of the plain build, or of KIND.
tarvo_build_dir() {
  local root base
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  base="${TARVO_BUILD_DIR:-$root/build}"
  base="${base%/}"
  if [ -n "${1:-}" ]; then
    echo "$base-${1,,}"
  else
    echo "$base"
  fi
}
