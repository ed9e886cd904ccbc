#!/usr/bin/env bash
# Takes screenshots of the window on a virtual display: the window alone and
# with each menu open. Needs the packages of `scripts/setup.sh --look`.
#
#   scripts/look_window.sh OUT_FOLDER [UI_SIZE] [SCALE] [THEME]
#
# The window opens at 0,0 from a temporary settings folder; SCALE goes to
# QT_SCALE_FACTOR. Pictures: OUT_FOLDER/window.png, menu0.png .. menu2.png.
set -euo pipefail
out=$(realpath "$1"); ui=${2:-2}; scale=${3:-1}; theme=${4:-handdrawn}
exe=${RASTOCCMD:-$(dirname "$0")/../build/rastoccmd}
mkdir -p "$out"
if [ -z "${LOOK_INSIDE_XVFB:-}" ]; then
  LOOK_INSIDE_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" "$@"
fi
home=$(mktemp -d); runtime=$(mktemp -d); chmod 700 "$runtime"
trap 'rm -rf "$home" "$runtime"' EXIT
mkdir -p "$home/Tolvane/rastoc"
printf '\xef\xbb\xbf\r\n[General]\r\nCFG = 18\r\nSave Window Position = 1\r\nUpdate Range = 5\r\n[Window]\r\nX = 0\r\nY = 0\r\n[Interface]\r\nUI Theme = %s\r\nUI Size = %s\r\n' \
  "$theme" "$ui" >"$home/Tolvane/rastoc/config.ini"
export XDG_CONFIG_HOME=$home XDG_RUNTIME_DIR=$runtime QT_SCALE_FACTOR=$scale
unset QT_QPA_PLATFORM
"$exe" & pid=$!
for _ in $(seq 100); do xdotool search --name "Tolvane PNG to PSD" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
shot() { import -window root -crop "$((700 * scale))x$((340 * scale))+0+0" "$out/$1.png"; }
shot window
# The menu titles File, Converter and Help.
for m in 0 1 2; do
  xdotool mousemove $(((20 + m * 60) * scale)) $((10 * scale)) click 1
  sleep 0.7
  shot "menu$m"
  xdotool key Escape
  sleep 0.3
done
kill -TERM "$pid"
wait "$pid"
