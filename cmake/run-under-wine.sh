#!/bin/sh
# Runs a Windows program under Wine as the tests need it: code page 936 (set.ini's) with
# UTF-8 file names, no Mono or Gecko, no Wine chatter on stderr, and a prefix of its own
# unless one is given. The Chinese locale that gives code page 936 is made beside the prefix
# the first time, so that nothing has to be installed system-wide for it.
: "${WINEPREFIX:=${HOME}/.local/share/morvane/wineprefix}"
locales="${WINEPREFIX}-locales"
if [ ! -d "${locales}/zh_CN.UTF-8" ]; then
    mkdir -p "${locales}"
    localedef -i zh_CN -f UTF-8 "${locales}/zh_CN.UTF-8" >/dev/null 2>&1 || true
fi
export WINEPREFIX LOCPATH="${locales}" LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
