#!/usr/bin/env bash
# What the card costs at rest: runs the real program for SECONDS (60 by default) on a private
# Xvfb with openbox, beside an equally long idle baseline of the same desktop without the
# card, and prints CPU seconds (the card's own and the X server's) and the card's peak RSS.
#   bench/card_at_rest.sh [path/to/morvane] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/linux/app/morvane}
seconds=${2:-60}
ticks=$(getconf CLK_TCK)

cpu_seconds() {  # utime + stime of a process, in seconds
    awk -v ticks="$ticks" '{ printf "%.2f", ($14 + $15) / ticks }' "/proc/$1/stat"
}

display=:$((RANDOM % 400 + 300))
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
sleep 1

before=$(cpu_seconds "$xserver")
sleep "$seconds"
idle=$(awk -v a="$(cpu_seconds "$xserver")" -v b="$before" 'BEGIN { printf "%.2f", a - b }')

before=$(cpu_seconds "$xserver")
DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home "$program" >/dev/null 2>&1 &
card=$!
sleep "$seconds"
card_cpu=$(cpu_seconds "$card")
peak_rss=$(awk '/VmHWM/ { print $2, $3 }' "/proc/$card/status")
busy=$(awk -v a="$(cpu_seconds "$xserver")" -v b="$before" 'BEGIN { printf "%.2f", a - b }')
kill "$card"

echo "over ${seconds} s:"
echo "  card process:   ${card_cpu} s CPU ($(awk -v c="$card_cpu" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * c / s }')% of one core), peak RSS ${peak_rss}"
echo "  X server idle:  ${idle} s CPU"
echo "  X server busy:  ${busy} s CPU, with the card repainting"
