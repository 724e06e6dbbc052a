#!/usr/bin/env bash
# Builds the Debian package of both programs (vorlane-zarn_<version>_<arch>.deb) in
# build-package/, with CPack. Install it with `sudo apt install ./build-package/*.deb`.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
ensure_packages "${build_packages[@]}" "${package_packages[@]}"

build="${BUILD_DIR:-$root/build-package}"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF \
  -DBUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr "$@"
cmake --build "$build" -j "$jobs"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/*.deb
