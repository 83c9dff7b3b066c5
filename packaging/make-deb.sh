#!/usr/bin/env bash
# Makes the Debian source package and the binary packages (morvane and its debug symbols) with
# dpkg-buildpackage, from a clean copy of this checkout's files (tracked ones and new ones that
# git does not ignore), in OUTPUT_DIR. A build folder in the checkout plays no part.
#
#     packaging/make-deb.sh OUTPUT_DIR
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
output=$(mkdir -p "$1" && cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree=$output/morvane-$version

rm -rf "$tree"
rm -f "$output"/morvane_* "$output"/morvane-dbgsym_*
mkdir "$tree"
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && while IFS= read -r -d '' path; do
        [ -e "$path" ] && printf '%s\0' "$path"
    done) |
    tar -C "$source" --null -T - -cf - | tar -C "$tree" -xf -

cd "$tree"
DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)} dpkg-buildpackage -us -uc
cd "$output"
rm -rf "$tree"
