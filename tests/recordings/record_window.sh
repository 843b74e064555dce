#!/usr/bin/env bash
# A window session recorded by `vantrel play --record`, ended by SIGTERM as Ctrl+C would end
# it, must come out as a scenario that replays headless to the state the session ended in.
#   record_window.sh VANTREL WORKDIR
# Skips (exit 77) on a machine with no display and no Xvfb.
set -uo pipefail
vantrel=$1 work=$2
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

session() {
  rm -rf "$work" && mkdir -p "$work"
  "$vantrel" play --quiet --data-dir "$work/data" --record "$work/session.scn" &
  local game=$!
  sleep 4
  kill -TERM "$game"
  wait "$game"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "no display and no xvfb-run: skipped"
    exit 77
  fi
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$0" "$@"
fi
session
status=$?
[ $status -eq 0 ] || { echo "the game ended with status $status"; exit 1; }
[ -s "$work/session.scn" ] || { echo "no recording written"; exit 1; }
grep -q '^load Splash' "$work/session.scn" || { echo "the recording does not load the first scene"; exit 1; }
grep -q '^dt ' "$work/session.scn" || { echo "the recording has no frame steps"; exit 1; }
"$vantrel" run --quiet "$work/session.scn"
