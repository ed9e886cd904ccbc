#!/usr/bin/env bash
# Screenshots of converting from the window on a virtual display: every
# warning of the Convert command, the progress window while it runs, the
# stop question, a stopped and a finished run, and a file that fails.
# Needs the packages of `scripts/setup.sh --look` and python3 with Pillow.
#
#   scripts/look_conversion.sh OUT_FOLDER [SCALE]
set -euo pipefail
out=$(realpath "$1"); scale=${2:-1}
exe=$(realpath "${RASTOCCMD:-$(dirname "$0")/../build/rastoccmd}")
mkdir -p "$out"
if [ -z "${LOOK_INSIDE_XVFB:-}" ]; then
  LOOK_INSIDE_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96 -noreset' "$0" "$@"
fi
work=$(mktemp -d); runtime=$(mktemp -d); chmod 700 "$runtime"
trap 'rm -rf "$work" "$runtime"' EXIT
export XDG_CONFIG_HOME=$work/home XDG_RUNTIME_DIR=$runtime QT_SCALE_FACTOR=$scale
unset QT_QPA_PLATFORM
mkdir -p "$work/out" "$work/in"
# A picture large enough that its conversion can be watched.
/usr/bin/python3 -c 'from PIL import Image; Image.effect_noise((6000, 6000), 64).convert("RGBA").save("'"$work"'/in/large picture with a long name for the progress line.png", compress_level=0)'
: >"$work/in/empty.png"
large="$work/in/large picture with a long name for the progress line.png"

# One window per case: the settings lines, the input text, then Convert.
start() {
  mkdir -p "$work/home/Tolvane/rastoc"
  printf '\xef\xbb\xbf\r\n[General]\r\nCFG = 18\r\nUpdate Range = 5\r\n[Window]\r\nX = 0\r\nY = 0\r\n%b' "$1" \
    >"$work/home/Tolvane/rastoc/config.ini"
  "$exe" & pid=$!
  for _ in $(seq 100); do xdotool search --name "Tolvane PNG to PSD" >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 1
  xdotool mousemove $((100 * scale)) $((95 * scale)) click 1
  [ -n "$2" ] && xdotool type --delay 5 "$2"
  # The box shows no folder after start: pick the first recent one.
  case "$1" in *"Recent Out Folders"*)
    xdotool mousemove $((180 * scale)) $((136 * scale)) click 1; sleep 0.5; xdotool key Down Return; sleep 0.3 ;;
  esac
  xdotool key F5
}
shot() { sleep "${2:-0.8}"; import -window root -crop "$((700 * scale))x$((420 * scale))+0+0" "$out/$1.png"; }
end() { kill -TERM "$pid"; wait "$pid" || true; }

folders="[File]\r\nRecent Out Folders = $work/out/\r\n"
start "" ""; shot warn_empty_input; end
start "" "$work/in/empty.png"; shot warn_empty_file; end
start "" "$large"; shot warn_empty_output_folder; end
start "[File]\r\nRecent Out Folders = $work/nowhere\r\n" "$large"; shot warn_invalid_folder; end
start "$folders[Transform]\r\nDo Image Resize = 1\r\nImage Width = 0\r\n" "$large"; shot warn_width; end
start "$folders[Transform]\r\nDo Image Resize = 1\r\nImage Width = 10\r\nImage Height = 0\r\n" "$large"; shot warn_height; end
start "$folders[Watermark]\r\nDo Watermark = 1\r\nFont = NoSuchFontXyz\r\n" "$large"; shot warn_font; end
start "$folders[Watermark]\r\nDo Watermark = 2\r\nImage = \r\n" "$large"; shot warn_empty_picture; end
start "$folders[Watermark]\r\nDo Watermark = 2\r\nImage = /nonexistent/mark.png\r\n" "$large"; shot warn_missing_picture; end

# The progress window while it runs, the question, Yes, the stopped result.
start "$folders" "$large"; shot progress_running 0.3
xdotool key Escape; shot question 0.4
xdotool key y; shot stopped 3
ls "$work/out" >"$out/stopped_folder.txt"
xdotool key Return; sleep 0.3
# The same file to the end, then a file that fails.
xdotool key F5; shot finished 8
xdotool key Return; sleep 0.3; end
start "$folders" "$work/in/missing.png"; shot failed 2; end
ls "$work/out" >"$out/final_folder.txt"
