#!/usr/bin/env bash
# What the card costs at rest, beside conky drawing the same texts (bench/conky_card.conf)
# and a bare Qt widget that paints only a clock: each runs alone for SECONDS (120 by
# default) on one private Xvfb with openbox, after an equally long idle phase of the same
# desktop. For each it prints the time to a visible window, the CPU until then and at rest
# (all threads), RSS, PSS and USS at the end, and the X server's CPU meanwhile; then the
# card's ratios to conky with their targets.
#   bench/card_at_rest.sh [path/to/morvane] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath -e "${1:-$root/build/linux/app/morvane}")
seconds=${2:-120}
bench_bin=$root/build/linux/bench
settle=3  # seconds after a program shows before its rest is measured

source "$root/scripts/packages.sh"
morvane_install_packages "${MORVANE_DESKTOP_PACKAGES[@]}" "${MORVANE_BENCH_PACKAGES[@]}"
for helper in first_frame bare_qt_clock; do
    [ -x "$bench_bin/$helper" ] || {
        echo "missing $bench_bin/$helper: cmake --build --preset linux --target $helper" >&2
        exit 1
    }
done

# CPU time of every thread of a process so far, in milliseconds, from the scheduler's
# nanosecond counts (utime and stime come in 10 ms ticks, too coarse for a card at rest).
cpu_ms() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.1f", ns / 1e6 }'
}

difference() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a - b }'
}

# Rss, Pss and USS (private pages) of a process, in MB.
memory_mb() {
    awk '/^Rss:/ { rss = $2 } /^Pss:/ { pss = $2 } /^Private_(Clean|Dirty):/ { uss += $2 }
         END { printf "%.1f %.1f %.1f", rss / 1024, pss / 1024, uss / 1024 }' \
        "/proc/$1/smaps_rollup"
}

source "$root/bench/xvfb_desktop.sh"
xsetroot -solid '#3a6ea5'
sleep "$settle"  # openbox's own start-up is not the desktop at rest either

declare -A result
# Runs one program alone for the measured time: NAME COMMAND...
measure() {
    local name=$1 line pid before xbefore
    shift
    line=$("$bench_bin/first_frame" "$@" 2>>"$home/$name.log")
    pid=$(sed 's/.*pid=\([0-9]*\).*/\1/' <<<"$line")
    pids+=("$pid")
    result[$name.visible]=$(sed 's/.*visible_ms=\([0-9.]*\).*/\1/' <<<"$line")
    result[$name.start_cpu]=$(sed 's/.*cpu_ms=\([0-9.]*\).*/\1/' <<<"$line")
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "$name ended:" >&2; cat "$home/$name.log" >&2; exit 1; }
    before=$(cpu_ms "$pid")
    xbefore=$(cpu_ms "$xserver")
    sleep "$seconds"
    result[$name.cpu]=$(difference "$(cpu_ms "$pid")" "$before")
    result[$name.x]=$(difference "$(cpu_ms "$xserver")" "$xbefore")
    read -r "result[$name.rss]" "result[$name.pss]" "result[$name.uss]" <<<"$(memory_mb "$pid")"
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
}

xbefore=$(cpu_ms "$xserver")
sleep "$seconds"
result[idle.x]=$(difference "$(cpu_ms "$xserver")" "$xbefore")

measure morvane "$program" >/dev/null
measure conky conky -c "$root/bench/conky_card.conf" >/dev/null
measure bare_qt "$bench_bin/bare_qt_clock" >/dev/null 2>&1

row() {  # label, key, unit
    printf '%-26s' "$1"
    for name in morvane conky bare_qt; do
        printf '%12s' "${result[$name.$2]}$3"
    done
    printf '\n'
}
ratio() {  # label, key, target
    awk -v a="${result[morvane.$2]}" -v b="${result[conky.$2]}" -v t="$3" -v l="$1" \
        'BEGIN { r = a / b; printf "%-26s%12.2f  (target <= %s: %s)\n", l, r, t, r <= t ? "met" : "NOT met" }'
}

echo "each alone for ${seconds} s on one Xvfb with openbox"
printf '%-26s%12s%12s%12s\n' "" Morvane conky "bare Qt"
row "start to visible" visible " ms"
row "CPU until visible" start_cpu " ms"
row "CPU at rest" cpu " ms"
row "RSS" rss " MB"
row "PSS" pss " MB"
row "USS" uss " MB"
row "X server CPU meanwhile" x " ms"
printf '%-26s%12s\n' "X server CPU, idle desktop" "${result[idle.x]} ms"
echo "Morvane / conky:"
ratio "  CPU at rest" cpu 0.5
ratio "  RSS" rss 1.5
ratio "  start to visible" visible 1.0
