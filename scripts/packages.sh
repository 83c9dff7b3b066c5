# Installs the Debian packages named as arguments that are not installed yet, saying which.
# Sourced by the other scripts.

morvane_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

morvane_install_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    case " ${missing[*]} " in
        *:i386\ * | *" wine32 "*)
            if ! dpkg --print-foreign-architectures | grep -qx i386; then
                echo "Adding the i386 architecture, which 32-bit Wine needs"
                if ! morvane_as_root dpkg --add-architecture i386; then
                    echo "The i386 architecture cannot be added here: 64-bit Wine alone"
                    mapfile -t missing < <(printf '%s\n' "${missing[@]}" |
                        grep -v -e ':i386$' -e '^wine32$' || true)
                    [ ${#missing[@]} -eq 0 ] && return 0
                fi
            fi
            ;;
    esac
    echo "Installing from Debian's packages: ${missing[*]}"
    morvane_as_root apt-get update -q
    morvane_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# What building and running on Linux needs: the toolchain, Qt 6, libwayland-client with
# wayland-scanner and the protocols it generates code from (the card's own connection to a
# Wayland compositor), and the fonts the card's faces map to with fonttools, which cuts them
# down to the card's characters.
MORVANE_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-translations-l10n libxcb1-dev libwayland-dev wayland-protocols
    fonts-noto-cjk fonts-liberation python3-fonttools)

# What the end-to-end tests on a real X server need: Xvfb, and Xorg's dummy driver where the
# screen changes its size and monitors; openbox with tint2, and XFCE (its window manager,
# desktop, settings daemon, panel and session manager, with the session bus and xfconf they
# keep their settings in). With them, what the almanac's checks run: ERFA for Debian's Python,
# which the solar-term table is regenerated with, and a reader and two calendar programs that
# the calendar file is imported into.
MORVANE_DESKTOP_PACKAGES=(xvfb xauth xserver-xorg-core xserver-xorg-video-dummy openbox tint2
    xfwm4 xfdesktop4 xfce4-settings xfce4-panel xfce4-session xfconf dbus xdotool x11-utils
    x11-xserver-utils imagemagick wmctrl python3 python3-erfa python3-icalendar calcurse khal)

# What the checks of the card on Wayland need: the compositors they start (sway, KWin and
# mutter, each with XWayland), the tools that look at them (wayland-info, grim), and Mesa's
# software renderer for the two that draw with GL. Their other tools come with the desktop's.
MORVANE_WAYLAND_PACKAGES=(sway kwin-wayland mutter xwayland wayland-utils grim libgl1-mesa-dri)

# What making the Debian packages with dpkg-buildpackage needs beside the build's own: the
# compilers it expects, debhelper (which brings file, strip and the other helpers), and git,
# which lists the files of the clean copy that the packages are made from.
MORVANE_DEB_PACKAGES=(build-essential debhelper dpkg-dev git)

# What the checks of the Debian packages need, and the launcher and validator that the
# autostart entry is checked with.
MORVANE_PACKAGING_PACKAGES=(lintian appstream desktop-file-utils libglib2.0-bin mandoc man-db
    groff-base binutils)

# What the Windows builds (32- and 64-bit), their installers (NSIS) and their tests under Wine
# need: 64-bit Wine, which every x86-64 machine runs, and 32-bit Wine for the machines whose
# kernel runs 32-bit programs. Without XRandR of its bitness, Wine knows one fixed display and
# cannot change it.
MORVANE_WINDOWS_PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix nsis wine wine64
    libxrandr2 wine32 libxrandr2:i386 locales)

# What bench/card_at_rest.sh sets beside the card; only the benchmark installs it.
MORVANE_BENCH_PACKAGES=(conky-std)

# What the fuzz targets need.
MORVANE_FUZZ_PACKAGES=(clang libclang-rt-dev)
