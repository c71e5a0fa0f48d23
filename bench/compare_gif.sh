#!/usr/bin/env bash
# Animated GIFs of ten 640 x 480 photographic frames shown 0.50 s each,
# written by vellumi-cli gif beside gifski, libvips and ImageMagick in one
# run: best wall time of RUNS whole processes, file size, and the mean PSNR
# of the decoded frames against the source frames. Then the same ten
# pictures with "왼쪽으로 전환" on each (100 frames).
# Usage: bench/compare_gif.sh [build folder] [gifski binary]
#   (default: build, and gifski on the PATH; `npm pack gifski@1.7.1` gives a
#   tarball whose package/bin/debian/gifski runs here)
set -euo pipefail

build=${1:-build}
gifski=${2:-gifski}
cli=$build/bin/vellumi-cli
psnr=$build/bench/gif_psnr
runs=${RUNS:-3}
. "$(dirname "$0")/timing.sh"
# The real ImageMagick: a stand-in may come first on the PATH.
magick=${MAGICK:-/usr/bin/convert}
for tool in "$cli" "$psnr"; do
  [[ -x $tool ]] || { echo "missing $tool: build vellumi-cli and gif_psnr first" >&2; exit 1; }
done
for tool in "$gifski" "$magick" vips vipsedit python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

# Ten photos cut to 640 x 480 (mate-backgrounds), else seeded plasma.
photos=(Aqua Blinds Dune FreshFlower Garden GreenMeadow LadyBird RainDrops Storm TwoWings)
for i in "${!photos[@]}"; do
  photo=/usr/share/backgrounds/mate/nature/${photos[$i]}.jpg
  frame=$work/f0$i.png
  if [[ -f $photo ]]; then
    "$magick" "$photo" -resize '640x480^' -gravity center -extent 640x480 -strip "PNG24:$frame"
  else
    "$magick" -size 640x480 -seed "$i" plasma:fractal -strip "PNG24:$frame"
  fi
done
frames=("$work"/f0?.png)

# The 100 frames of the left slide: each picture, then nine steps in which
# it moves 64 k pixels to the left and the next picture (the first after
# the last) comes in from the right.
slides=()
for p in $(seq 0 9); do
  q=$(((p + 1) % 10))
  cp "$work/f0$p.png" "$work/r${p}0.png"
  slides+=("$work/r${p}0.png")
  for k in $(seq 1 9); do
    dx=$((64 * k))
    "$magick" \( "$work/f0$p.png" -crop "$((640 - dx))x480+$dx+0" +repage \) \
      \( "$work/f0$q.png" -crop "${dx}x480+0+0" +repage \) +append -strip "PNG24:$work/r$p$k.png"
    slides+=("$work/r$p$k.png")
  done
done

# libvips: the frames joined one below the other, with page-height, delay
# and loop set on the result, saved as a GIF.
vips_gif() {
  local out=$1 delays=$2
  shift 2
  vips arrayjoin "$*" "$work/tall.v" --across 1
  cat >"$work/meta.xml" <<XML
<?xml version="1.0"?>
<root xmlns="http://www.vips.ecs.soton.ac.uk/vips/8.14.1">
  <header><field type="VipsRefString" name="Hist"></field></header>
  <meta>
    <field type="gint" name="page-height">480</field>
    <field type="VipsArrayInt" name="delay">$delays</field>
    <field type="gint" name="loop">0</field>
  </meta>
</root>
XML
  vipsedit --setext "$work/tall.v" <"$work/meta.xml"
  vips copy "$work/tall.v" "$out"
}

best_s() { python3 -c "print(f'{$(best_ms "$@") / 1000:.2f}')"; }

row() {
  local tool=$1 out=$2 sources=$3
  shift 3
  local seconds size quality
  seconds=$(best_s "$@")
  size=$(python3 -c "import os; print(f'{os.path.getsize(\"$out\") / 1e6:.2f}')")
  # shellcheck disable=SC2086
  quality=$("$psnr" "$out" $sources | sed 's/.*psnr //')
  printf '%-12s %8s s %8s MB %8s dB\n' "$tool" "$seconds" "$size" "$quality"
}

delays10=$(printf '500 %.0s' $(seq 10))
delays100=$(for p in $(seq 10); do printf '500 '; printf '100 %.0s' $(seq 9); done)

echo "ten pictures, 0.50 s each (10 frames); load average $(cut -d' ' -f1-3 /proc/loadavg)"
row vellumi "$work/v.gif" "${frames[*]}" "$cli" gif "$work/v.gif" "${frames[@]}"
row gifski "$work/g.gif" "${frames[*]}" "$gifski" -q --fps 2 -o "$work/g.gif" "${frames[@]}"
row libvips "$work/l.gif" "${frames[*]}" vips_gif "$work/l.gif" "$delays10" "${frames[@]}"
row imagemagick "$work/m.gif" "${frames[*]}" "$magick" -delay 50 "${frames[@]}" -loop 0 "$work/m.gif"

echo "the same with 왼쪽으로 전환 on each (100 frames; gifski at a constant 0.10 s)"
row vellumi "$work/v.gif" "${slides[*]}" "$cli" gif "$work/v.gif" --transition left "${frames[@]}"
row gifski "$work/g.gif" "${slides[*]}" "$gifski" -q --fps 10 -o "$work/g.gif" "${slides[@]}"
row libvips "$work/l.gif" "${slides[*]}" vips_gif "$work/l.gif" "$delays100" "${slides[@]}"
row imagemagick "$work/m.gif" "${slides[*]}" "$magick" -delay 10 "${slides[@]}" -loop 0 "$work/m.gif"
