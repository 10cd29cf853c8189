#!/usr/bin/env bash
# scripts/make-demo over a demo made by an older version of the script (its
# aircraft without flight models, model configurations, panels, sounds and
# textures, two of their configuration files without a "sim=" entry): the
# next run gives it every file a fresh demo has, byte for byte, and leaves a
# configuration file the user changed as it is.
#   test_make_demo.sh SOURCE_FOLDER
set -euo pipefail
ROOT="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
SIM_REL="prefix/drive_c/Program Files/Microsoft Games/Microsoft Flight Simulator X/SimObjects"
bash "$ROOT/scripts/make-demo" "$work/fresh" > /dev/null

# The aircraft as the older script left them.
make_old() {
  cp -a "$work/fresh" "$1"
  local sim="$1/$SIM_REL"
  rm -f "$sim/Airplanes/B737/Boeing737-800.air" "$sim/Airplanes/B737/model/model.cfg" \
        "$sim/Airplanes/B737/texture/b737_t.bmp"
  rm -rf "$sim/Airplanes/C172 Skyhawk" "$sim/Rotorcraft/Bell206"
  mkdir -p "$sim/Airplanes/C172 Skyhawk/panel" "$sim/Airplanes/C172 Skyhawk/model" \
           "$sim/Airplanes/C172 Skyhawk/texture" "$sim/Rotorcraft/Bell206/model"
  printf '[fltsim.0]\r\ntitle=Cessna 172 Skyhawk\r\n' > "$sim/Airplanes/C172 Skyhawk/aircraft.cfg"
  printf '[fltsim.0]\r\ntitle=Bell 206\r\n' > "$sim/Rotorcraft/Bell206/Sim.cfg"
}

make_old "$work/old"
bash "$ROOT/scripts/make-demo" "$work/old" > /dev/null
diff -r "$work/fresh/$SIM_REL" "$work/old/$SIM_REL" > "$work/diff" 2>&1 ||
  { cat "$work/diff"; fail "an older demo differs from a fresh one after the next run"; }

for f in "Airplanes/B737/Boeing737-800.air" "Airplanes/B737/model/model.cfg" "Airplanes/C172 Skyhawk/c172.air" \
         "Airplanes/C172 Skyhawk/model/model.cfg" "Airplanes/C172 Skyhawk/panel/panel.cfg" \
         "Rotorcraft/Bell206/bell206.air" "Rotorcraft/Bell206/sound/sound.cfg" "Rotorcraft/Bell206/texture/bell206_t.bmp"; do
  [ -f "$work/old/$SIM_REL/$f" ] || fail "the older demo lacks $f after the next run"
done
grep -q '^sim=c172' "$work/old/$SIM_REL/Airplanes/C172 Skyhawk/aircraft.cfg" || fail "the C172 names no flight model"

# A configuration file the user changed stays as the user left it.
make_old "$work/changed"
cfg="$work/changed/$SIM_REL/Airplanes/C172 Skyhawk/aircraft.cfg"
printf '[fltsim.0]\r\ntitle=Cessna 172 Skyhawk\r\nsim=my172\r\n' > "$cfg"
bash "$ROOT/scripts/make-demo" "$work/changed" > /dev/null
[ "$(cat "$cfg")" = "$(printf '[fltsim.0]\r\ntitle=Cessna 172 Skyhawk\r\nsim=my172\r')" ] ||
  fail "the user's aircraft.cfg was replaced"
[ -f "$work/changed/$SIM_REL/Airplanes/C172 Skyhawk/c172.air" ] || fail "the missing files were not added"
# The demo's simulator configuration is one the FS Configuration Manager
# takes for one: its [Main] section holds HideMenuNormal.
fsxcfg="$(find "$work/fresh/prefix/drive_c/users" -name fsx.cfg | head -1)"
awk 'BEGIN{RS="\r\n"} /^\[/{main=(tolower($0)=="[main]")} main && tolower($0) ~ /^hidemenunormal=/{found=1} END{exit !found}' \
  "$fsxcfg" || fail "the demo's fsx.cfg is not a configuration file ([Main] HideMenuNormal)"
echo "make-demo upgrades an older demo"
