# Sourced by the benchmarks that run the real card: a private Xvfb (its pid in $xserver) with
# openbox, a fresh $HOME that is also $XDG_CONFIG_HOME, and a cleanup on exit that ends every
# process whose pid is in $pids and removes the home. wait_for polls a command.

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
export DISPLAY HOME=$home XDG_CONFIG_HOME=$home QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
