#!/usr/bin/env bash
# What the card costs at rest: runs the real program for SECONDS (60 by default) on a private
# Xvfb with openbox, beside an equally long idle baseline of the same desktop without the
# card, and prints CPU seconds (the card's own and the X server's) and the card's peak RSS.
# The card is measured once it is shown and has settled, so that its start-up (loading Qt
# and the fonts) does not count as rest; the start-up is printed on its own line.
#   bench/card_at_rest.sh [path/to/morvane] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath -e "${1:-$root/build/linux/app/morvane}")
seconds=${2:-60}
settle=3  # seconds after the card is shown before its rest is measured
ticks=$(getconf CLK_TCK)

for tool in Xvfb openbox xprop xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see scripts/packages.sh)" >&2; exit 1; }
done

cpu_seconds() {  # utime + stime of a process, in seconds; the name in () may hold spaces
    sed 's/.*) //' "/proc/$1/stat" | awk -v ticks="$ticks" '{ printf "%.2f", ($12 + $13) / ticks }'
}

difference() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'
}

percent_of_core() {
    awk -v c="$1" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * c / s }'
}

# Polls a command for up to 10 seconds.
wait_for() {
    for _ in $(seq 100); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "timed out waiting for: $*" >&2
    return 1
}

home=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -dpi 96 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 &
xserver=$!
pids+=("$xserver")
wait_for grep -q '[0-9]' "$home/display"
DISPLAY=:$(tr -dc '0-9' <"$home/display")
export DISPLAY HOME=$home XDG_CONFIG_HOME=$home QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
sleep "$settle"  # openbox's own start-up is not the desktop at rest either

before=$(cpu_seconds "$xserver")
sleep "$seconds"
idle=$(difference "$(cpu_seconds "$xserver")" "$before")

"$program" >"$home/card.log" 2>&1 &
card=$!
pids+=("$card")
wait_for xdotool search --onlyvisible --pid "$card"
sleep "$settle"
kill -0 "$card" 2>/dev/null || { echo "the card ended:" >&2; cat "$home/card.log" >&2; exit 1; }
startup=$(cpu_seconds "$card")
before=$(cpu_seconds "$xserver")
sleep "$seconds"
card_cpu=$(difference "$(cpu_seconds "$card")" "$startup")
busy=$(difference "$(cpu_seconds "$xserver")" "$before")
peak_rss=$(awk '/VmHWM/ { print $2, $3 }' "/proc/$card/status")

echo "over ${seconds} s:"
echo "  card at rest:   ${card_cpu} s CPU ($(percent_of_core "$card_cpu")% of one core), peak RSS ${peak_rss}"
echo "  card start-up:  ${startup} s CPU, until ${settle} s after it was shown"
echo "  X server idle:  ${idle} s CPU"
echo "  X server busy:  ${busy} s CPU, with the card repainting"
