#!/usr/bin/env bash
# Visual tests: scenarios run with the real renderer (vantrel run --window) under Mesa's
# software renderer, on a virtual X display when there is no display.
#
#   run_visual.sh VANTREL IMAGEDIFF CONTENT OUTDIR REFDIR shots SCENARIO
#       runs the scenario in OUTDIR and compares every picture it takes (screenshot NAME)
#       with REFDIR/NAME; VANTREL_UPDATE_REFERENCES=1 stores the pictures as the references.
#   run_visual.sh VANTREL IMAGEDIFF CONTENT OUTDIR REFDIR scenes BUNDLE
#       loads every scene of the bundle and draws it: passes when each loads and draws
#       without an OpenGL error.
# A scenario whose bundle is not in the tree, or a machine with no display and no Xvfb,
# skips (exit 77).
set -uo pipefail
vantrel=$1 imagediff=$2 content=$3 out=$4 ref=$5 mode=$6 what=$7
export LIBGL_ALWAYS_SOFTWARE=1
# In the sanitizer build: the GL driver and D-Bus keep allocations past exit that LeakSanitizer
# reports from unloaded modules it cannot name; memory errors are still caught.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

with_display() {
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$@"
  elif command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"
  else
    echo "no display and no xvfb-run: skipped"
    exit 77
  fi
}

rm -rf "$out" && mkdir -p "$out" || exit 1
cd "$out" || exit 1

if [ "$mode" = scenes ]; then
  [ -d "$content/$what" ] || { echo "no bundle '$what': skipped"; exit 77; }
  scn="$out/all-scenes.scn"
  echo "bundle $what" >"$scn"
  for f in "$content/$what"/*.json; do
    name=$(basename "$f" .json)
    printf 'load "%s"\nframes 3\nscreenshot "%s.png"\n' "$name" "$name" >>"$scn"
  done
  with_display "$vantrel" run --window --quiet --bundle "$what" "$scn"
  exit $?
fi

scn=$what
# "# env NAME=VALUE" lines set the environment the scenario runs in.
while read -r assignment; do export "$assignment"; done < <(awk '$1 == "#" && $2 == "env" { print $3 }' "$scn")
bundle=$(awk '$1 == "bundle" { print $2; exit }' "$scn")
if [ -n "$bundle" ] && [ ! -d "$content/$bundle" ]; then
  echo "no bundle '$bundle': skipped"
  exit 77
fi
with_display "$vantrel" run --window --quiet "$scn" || exit 1
status=0 compared=0 missing=0
for shot in $(awk '$1 == "screenshot" { gsub(/"/, "", $2); print $2 }' "$scn"); do
  if [ "${VANTREL_UPDATE_REFERENCES:-}" = 1 ]; then
    cp "$out/$shot" "$ref/$shot" && echo "stored $ref/$shot"
  elif [ ! -f "$ref/$shot" ]; then
    echo "$ref/$shot: no reference picture yet (VANTREL_UPDATE_REFERENCES=1 stores $out/$shot)"
    missing=$((missing + 1))
  else
    "$imagediff" "$ref/$shot" "$out/$shot" || status=1
    compared=$((compared + 1))
  fi
done
# A scenario none of whose pictures has a reference yet (a new bundle) drew without errors,
# but there is nothing to compare: it shows as skipped until its pictures are stored.
[ $status -eq 0 ] && [ $compared -eq 0 ] && [ $missing -gt 0 ] && exit 77
[ $missing -gt 0 ] && status=1
exit $status
