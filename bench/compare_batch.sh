#!/usr/bin/env bash
# Whole-process speed of batch work and of one edit on a 12-megapixel JPEG.
#
# 1. Twenty 12-megapixel JPEGs, brightness +20 and a resize to 50 %, every
#    output a JPEG at quality 100 without chroma subsampling:
#    vellumi-cli batch (both cores) against ImageMagick's mogrify and against
#    libvips run per file two at a time (xargs -P2; linear, then resize).
# 2. One photo, one edit each (brightness, flip, turn, emboss, resize to
#    50 %): vellumi-cli effect / replay against the nearest libvips command,
#    the median of RUNS runs, in one run of this script.
# Ratios are vellumi / peer: below 1, vellumi is faster.
#
# Usage: bench/compare_batch.sh [build folder] [folder of twenty JPEGs]
# Without a folder the photos are made from the mate-backgrounds nature
# wallpapers (apt-get install mate-backgrounds), scaled to 4000 x 3000.
set -euo pipefail

build=${1:-build}
cli=$build/bin/vellumi-cli
runs=${RUNS:-5}
. "$(dirname "$0")/timing.sh"
[[ -x $cli ]] || { echo "missing $cli: build vellumi-cli first" >&2; exit 1; }
for tool in vips mogrify python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
photos=${2:-}
if [[ -z $photos ]]; then
  photos=$work/photos
  mkdir -p "$photos"
  i=0
  for pass in 1 2; do
    for f in /usr/share/backgrounds/mate/nature/*.jpg; do
      i=$((i + 1)); ((i <= 20)) || break
      n=$(printf '%02d' "$i")
      vips thumbnail "$f" "$work/t.v" 4000 --height 3000 --size force
      if ((pass == 1)); then vips copy "$work/t.v" "$photos/p$n.jpg[Q=92]"
      else vips flip "$work/t.v" "$photos/p$n.jpg[Q=92]" horizontal; fi
    done
  done
  rm -f "$work/t.v"
fi
one=$(ls "$photos"/*.jpg | head -1)

# Wall times in milliseconds of $runs runs (after one warm-up): "best median".
times_ms() {
  local all=() start end
  "$@" >/dev/null 2>&1
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    all+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${all[@]}" | sort -n | python3 -c "
import sys
v = [int(x) for x in sys.stdin]
print(v[0], v[len(v) // 2])"
}
q100='[Q=100,subsample-mode=off]'
batch() {
  rm -rf "$work/out"
  "$cli" batch --jobs 2 --record '필터 (0)|(28)|(Brightness)|(20)|(0)|(0)' --record '크기변경 (2000,1500)' \
    --out "$work/out" "$photos"
}
mogrify_run() {
  rm -rf "$work/magick"; mkdir -p "$work/magick"
  mogrify -path "$work/magick" -evaluate add 7.8431% -resize 50% -quality 100 -sampling-factor 1x1 "$photos"/*.jpg
}
vips_run() {
  rm -rf "$work/vips"; mkdir -p "$work/vips"
  ls "$photos"/*.jpg | xargs -P2 -I{} sh -c \
    'n=$(basename "{}" .jpg); vips linear "{}" "$1/$n.v" 1 20 --uchar && vips resize "$1/$n.v" "$1/$n.jpg$2" 0.5 && rm "$1/$n.v"' \
    _ "$work/vips" "$q100"
}
echo "twenty 12-megapixel JPEGs, brightness +20 and resize to 50 %, wall ms (best, median of $runs)"
read -r ours_best ours_med < <(times_ms batch)
read -r magick_best magick_med < <(times_ms mogrify_run)
read -r vips_best vips_med < <(times_ms vips_run)
printf '%-28s %8s %8s %8s\n' tool best median "ours/it"
printf '%-28s %8s %8s %8s\n' "vellumi-cli batch --jobs 2" "$ours_best" "$ours_med" 1.00
printf '%-28s %8s %8s %8s\n' "mogrify" "$magick_best" "$magick_med" "$(ratio "$ours_med" "$magick_med")"
printf '%-28s %8s %8s %8s\n' "vips, xargs -P2" "$vips_best" "$vips_med" "$(ratio "$ours_med" "$vips_med")"

printf '3 3 1 128\n-1 -1 0\n-1 0 1\n0 1 1\n' > "$work/emboss.mat"
echo
echo "one 12-megapixel JPEG, JPEG quality 100 out, wall ms (median of $runs)"
printf '%-12s %8s %8s %8s\n' edit vellumi vips "ours/vips"
row() {
  local name=$1 ours vips
  read -r _ ours < <(times_ms "ours_$2")
  read -r _ vips < <(times_ms "vips_$2")
  printf '%-12s %8s %8s %8s\n' "$name" "$ours" "$vips" "$(ratio "$ours" "$vips")"
}
ours_brightness() { "$cli" effect "$one" "$work/o.jpg" 28 20; }
vips_brightness() { vips linear "$one" "$work/v.jpg$q100" 1 20 --uchar; }
ours_flip() { "$cli" replay "$one" "$work/o.jpg" --record '회전 (3)'; }
vips_flip() { vips flip "$one" "$work/v.jpg$q100" horizontal; }
ours_turn() { "$cli" replay "$one" "$work/o.jpg" --record '회전 (0)'; }
vips_turn() { vips rot "$one" "$work/v.jpg$q100" d90; }
ours_emboss() { "$cli" effect "$one" "$work/o.jpg" 11 30; }
vips_emboss() { vips conv "$one" "$work/v.jpg$q100" "$work/emboss.mat" --precision integer; }
ours_resize() { "$cli" replay "$one" "$work/o.jpg" --record '크기변경 (2000,1500)'; }
vips_resize() { vips resize "$one" "$work/v.jpg$q100" 0.5; }
row brightness brightness
row flip flip
row turn turn
row emboss emboss
row "resize 50 %" resize
