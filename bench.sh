#!/usr/bin/env bash
# Times rastoccmd against ImageMagick and against the floor (a plain libpng
# decode plus writing W*H*4 bytes), pair by pair in the same run; median of
# BENCH_RUNS runs (default 5) after a warm-up, peak memory from /usr/bin/time.
# Prints a table and writes bench/results.md. Not part of ./test.sh.
#   ./bench.sh [SIZE...]   sizes: icon 1mp 12mp 12mp-rgb 12mp-palette 12mp-rgba16 64mp
# With BENCH_BASELINE=path/to/an/older/rastoccmd that build is timed too, in
# the same rounds (before, after, ImageMagick, floor), and its PSDs are
# compared byte for byte with this build's.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --bench
runs=${BENCH_RUNS:-5}
work=bench/work
mkdir -p "$work/out-rastoc" "$work/out-magick"
baseline=${BENCH_BASELINE:-}
if [ -n "$baseline" ]; then
  [ -x "$baseline" ] || { echo "BENCH_BASELINE is not an executable: $baseline" >&2; exit 1; }
  baseline=$(realpath "$baseline")
  mkdir -p "$work/out-baseline"
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f build/CMakeCache.txt ] || cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target rastoccmd -j"$(nproc)" >/dev/null
cc -O2 -Wall -Wextra -o "$work/bench_tool" bench/bench_tool.c -lpng

# ImageMagick's Debian policy refuses large images; lift it for this run only.
cat > "$work/policy.xml" <<'XML'
<policymap>
  <policy domain="resource" name="memory" value="16GiB"/>
  <policy domain="resource" name="map" value="16GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="8GP"/>
  <policy domain="resource" name="disk" value="32GiB"/>
</policymap>
XML
export MAGICK_CONFIGURE_PATH="$PWD/$work"

declare -A shape=(
  [icon]="rgba 64 64" [1mp]="rgba 1000 1000" [12mp]="rgba 4000 3000"
  [12mp-rgb]="rgb 4000 3000" [12mp-palette]="palette 4000 3000"
  [12mp-rgba16]="rgba16 4000 3000" [64mp]="rgba 8000 8000"
)
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(icon 1mp 12mp 12mp-rgb 12mp-palette 12mp-rgba16 64mp)

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Prints "seconds peak-kB" of one run of the command: wall-clock seconds with
# microsecond resolution (bash's clock around /usr/bin/time, whose own start-up
# is the same for every command), peak memory from /usr/bin/time.
measure() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt" || {
    echo "failed: $*" >&2; cat "$work/stderr.txt" >&2; return 1; }
  end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(cat "$work/time.txt")"
}

header="| input | pixels | rastoccmd s | ImageMagick s | floor s | vs ImageMagick | vs floor | rastoccmd peak / (W*H*4) | ImageMagick peak / (W*H*4) |"
rule="|---|---|---|---|---|---|---|---|---|"
if [ -n "$baseline" ]; then
  header+=" before s | after / before | before peak / (W*H*4) | same PSD |"
  rule+="---|---|---|---|"
fi
table="$header"$'\n'"$rule"
summary=()
for size in "${sizes[@]}"; do
  read -r kind w h <<<"${shape[$size]}"
  in="$work/$size.png"
  [ -f "$in" ] || "$work/bench_tool" gen "$kind" "$w" "$h" "$in"
  rastoc=(build/rastoccmd -q -i "$PWD/$in" -o "$PWD/$work/out-rastoc")
  magick=(/usr/bin/convert "$in" "$work/out-magick/$size.psd")
  floor=("$work/bench_tool" floor "$in" "$work/floor.raw")
  before=("$baseline" -q -i "$PWD/$in" -o "$PWD/$work/out-baseline")
  measure "${rastoc[@]}" >/dev/null; measure "${magick[@]}" >/dev/null; measure "${floor[@]}" >/dev/null
  [ -n "$baseline" ] && measure "${before[@]}" >/dev/null
  : >"$work/r.txt"; : >"$work/m.txt"; : >"$work/f.txt"; : >"$work/b.txt"
  for ((i = 0; i < runs; i++)); do
    [ -n "$baseline" ] && measure "${before[@]}" >>"$work/b.txt"
    measure "${rastoc[@]}" >>"$work/r.txt"
    measure "${magick[@]}" >>"$work/m.txt"
    measure "${floor[@]}" >>"$work/f.txt"
  done
  rs=$(cut -d' ' -f1 "$work/r.txt" | median); rm_=$(cut -d' ' -f2 "$work/r.txt" | median)
  ms=$(cut -d' ' -f1 "$work/m.txt" | median); mm=$(cut -d' ' -f2 "$work/m.txt" | median)
  fs=$(cut -d' ' -f1 "$work/f.txt" | median)
  row=$(awk -v s="$size" -v w="$w" -v h="$h" -v rs="$rs" -v ms="$ms" -v fs="$fs" -v rm="$rm_" -v mm="$mm" 'BEGIN {
    px = w * h; base = px * 4 / 1024;
    vm = ms > 0 ? sprintf("%.2f", rs / ms) : "-"; vf = fs > 0 ? sprintf("%.2f", rs / fs) : "-";
    printf "| %s | %dx%d | %.3f | %.3f | %.3f | %s | %s | %.2f | %.2f |", s, w, h, rs, ms, fs, vm, vf, rm / base, mm / base }')
  if [ -n "$baseline" ]; then
    bs=$(cut -d' ' -f1 "$work/b.txt" | median); bm=$(cut -d' ' -f2 "$work/b.txt" | median)
    # The ratio of each round's pair, then their median: drift between rounds cancels.
    pair=$(paste -d' ' "$work/r.txt" "$work/b.txt" | awk '$3 > 0 { print $1 / $3 }' | median)
    same=no
    cmp -s "$work/out-rastoc/$size.psd" "$work/out-baseline/$size.psd" && same=yes
    row+=$(awk -v w="$w" -v h="$h" -v bs="$bs" -v bm="$bm" -v pair="$pair" -v same="$same" 'BEGIN {
      printf " %.3f | %.2f | %.2f | %s |", bs, pair, bm / (w * h * 4 / 1024), same }')
  fi
  table+=$'\n'"$row"
  echo "$row"
  ratios=$(awk -v rs="$rs" -v ms="$ms" -v fs="$fs" -v rm="$rm_" -v w="$w" -v h="$h" 'BEGIN {
    printf "%.2f %.2f %.2f", rs / fs, rs / ms, rm / (w * h * 4 / 1024) }')
  read -r vsFloor vsMagick peak <<<"$ratios"
  case $size in
    12mp) summary+=("- 12 MP RGBA: $vsFloor x the floor, $vsMagick x ImageMagick; peak $peak x W*H*4.") ;;
    64mp) summary+=("- 64 MP RGBA: peak $peak x W*H*4.") ;;
    12mp-rgba16) summary+=("- 12 MP 16-bit RGBA: peak $peak x W*H*4 (its decoded bitmap alone is 2 x).") ;;
    icon) summary+=("- 64 x 64 icon: $vsMagick x ImageMagick.") ;;
  esac
done

{
  echo "# Benchmark results"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, median of $runs runs after a warm-up."
  echo "Seconds are wall-clock medians; peaks are maximum resident set sizes (/usr/bin/time %M)."
  [ -n "$baseline" ] && echo "Before: $baseline, timed in the same rounds; after / before is the median of the round-by-round ratios."
  echo
  echo "$table"
  if [ ${#summary[@]} -gt 0 ]; then
    echo
    printf '%s\n' "${summary[@]}"
  fi
} >bench/results.md
echo
cat bench/results.md
