#!/usr/bin/env bash
# Instructions a tick of the live card costs at rest, counted by callgrind: the real card on a
# private Xvfb with openbox and a set.ini of its own, counted from SETTLE seconds after its
# start (70 by default: the card has then written every second of a minute and kept what it
# keeps) for SECONDS more (30 by default), then divided by the ticks in that time. Prints the
# total, the count per tick and the functions (inclusive) that take most of it; the profile is
# kept where TICK_PROFILE names, for callgrind_annotate.
#   bench/tick_instructions.sh [path/to/morvane] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath -e "${1:-$root/build/linux/app/morvane}")
seconds=${2:-30}
settle=${SETTLE:-70}

source "$root/scripts/packages.sh"
morvane_install_packages "${MORVANE_DESKTOP_PACKAGES[@]}" valgrind

source "$root/bench/xvfb_desktop.sh"

# A saved scheme, as a card in use has: the nine default lines, in GBK as the card saves them.
mkdir -p "$home/morvane"
python3 -c '
import sys
lines = ["[颜色配置]", "边框颜色=0", "公历年月背景=0", "公历年月字体颜色=16777215", "农历年月背景=0",
         "农历年月字体颜色=16777215", "日星期时间背景=16777215", "日字体颜色=0", "星期字体颜色=0",
         "时间字体颜色=255"]
sys.stdout.buffer.write("".join(line + "\r\n" for line in lines).encode("gbk"))
' >"$home/morvane/set.ini"

valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$home/callgrind.out" \
    "$program" >"$home/card.log" 2>&1 &
card=$!
pids+=("$card")
sleep "$settle"
callgrind_control --instr=on "$card" >/dev/null
sleep "$seconds"
callgrind_control --instr=off "$card" >/dev/null
callgrind_control --dump "$card" >/dev/null
sleep 1
kill "$card"
wait "$card" 2>/dev/null || true

# The dump holds what was counted while counting was on.
out=$(ls "$home"/callgrind.out.* | head -1)
cp "$out" "${TICK_PROFILE:-/dev/null}"
total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
echo "instructions in ${seconds} s: $total"
awk -v t="$total" -v s="$seconds" 'BEGIN { printf "per tick: %.0f\n", t / s }'
callgrind_annotate --inclusive=yes "$out" 2>/dev/null | sed -n '/file:function/,$p' | head -40
