#!/bin/sh
# Runs a Windows program under Wine as the tests need it:
#
#     run-under-wine.sh [--bits 32|64] PROGRAM [ARGUMENTS...]
#     run-under-wine.sh --bits-of PROGRAM
#
# The loader fits the program: 64-bit Wine for a PE32+ file, 32-bit Wine for a PE32 one.
# Wine's own commands (wineboot, regedit) are no file to look at: --bits names the loader
# for them, else the prefix's own bitness does, else 64 (the loader that every x86-64
# machine runs). Each bitness has a prefix of its own: WINEPREFIX, or a default per bitness;
# a missing one is made first, once, however many programs start at the same time, and a
# prefix of the other bitness is refused rather than handed to the wrong loader.
#
# The programs run with code page 936 (set.ini's) and UTF-8 file names, without Mono or
# Gecko and without Wine's chatter on stderr. The Chinese locale that gives code page 936 is
# made beside the prefix the first time, so that nothing has to be installed system-wide.
#
# --bits-of prints the bitness that the loader is chosen by, 32 or 64, and fails for a file
# that is no Windows program: the tests that set up a Wine of their own ask it here.
set -eu

fail() {
    echo "run-under-wine.sh: $*" >&2
    exit 125
}

# 32 or 64 for a PE file of x86 code, nothing for anything else.
pe_bits() {
    [ -f "$1" ] && [ "$(head -c 2 "$1")" = MZ ] || return 0
    header=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
    [ "$(od -An -tx1 -j "$header" -N 4 "$1" | tr -d ' ')" = 50450000 ] || return 0
    case $(od -An -tx2 -j $((header + 4)) -N 2 "$1" | tr -d ' ') in
        014c) echo 32 ;;
        8664) echo 64 ;;
    esac
}

# The bitness that Wine wrote into a prefix's registry when it made it.
prefix_bits() {
    sed -n 's/^#arch=win\(32\|64\)$/\1/p' "$1/system.reg" 2>/dev/null | head -n 1
}

if [ "${1-}" = --bits-of ]; then
    [ $# -eq 2 ] || fail "usage: --bits-of PROGRAM"
    program_bits=$(pe_bits "$2")
    [ -n "$program_bits" ] || fail "$2 is not a 32- or 64-bit Windows program"
    echo "$program_bits"
    exit 0
fi

bits=
if [ "${1-}" = --bits ]; then
    [ $# -ge 3 ] && { [ "$2" = 32 ] || [ "$2" = 64 ]; } || fail "usage: [--bits 32|64] PROGRAM [ARGUMENTS...]"
    bits=$2
    shift 2
fi
[ $# -ge 1 ] || fail "usage: [--bits 32|64] PROGRAM [ARGUMENTS...]"

program_bits=$(pe_bits "$1")
if [ -n "$program_bits" ] && [ -n "$bits" ] && [ "$program_bits" != "$bits" ]; then
    fail "$1 is a $program_bits-bit program, not a $bits-bit one"
fi
: "${bits:=${program_bits:-$(prefix_bits "${WINEPREFIX:-/nonexistent}")}}"
: "${bits:=64}"

: "${WINEPREFIX:=${HOME}/.local/share/morvane/wineprefix-win${bits}}"
case $bits in
    32) loader=/usr/lib/wine/wine ;;
    64) loader=/usr/lib/wine/wine64 ;;
esac
[ -x "$loader" ] || fail "$loader is missing: install Debian's wine$bits package"

locales="${WINEPREFIX}-locales"
export WINEPREFIX LOCPATH="${locales}" LC_ALL=zh_CN.UTF-8 WINEARCH="win${bits}" WINELOADER="$loader"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "${WINEPREFIX}/system.reg" ] || [ ! -d "${locales}/zh_CN.UTF-8" ]; then
    mkdir -p "$(dirname "${WINEPREFIX}")"
    # The first program to get here makes them; the others wait for them to be whole.
    flock "${WINEPREFIX}.lock" sh -c '
        if [ ! -d "$LOCPATH/zh_CN.UTF-8" ]; then
            mkdir -p "$LOCPATH"
            localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" >/dev/null 2>&1 || true
        fi
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            "$WINELOADER" wineboot --init >/dev/null 2>&1 && wineserver --wait
        fi' || fail "no Wine prefix could be made in ${WINEPREFIX}"
fi
made_bits=$(prefix_bits "${WINEPREFIX}")
if [ -n "$made_bits" ] && [ "$made_bits" != "$bits" ]; then
    fail "${WINEPREFIX} is a ${made_bits}-bit Wine prefix; a ${bits}-bit program needs one of its own"
fi

exec "$loader" "$@"
