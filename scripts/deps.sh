#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed. Sourced by run.sh and test.sh.
# As root it installs what is missing with apt-get; otherwise it prints the apt-get line to run
# and stops.

build_packages=(
  g++ cmake ninja-build pkg-config
  libicu-dev libpcre2-dev libxml2-dev libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libqt6webenginecore6-bin libgl-dev
  fonts-ipafont-gothic qt6-translations-l10n
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev vsftpd tinyproxy xvfb xauth
  poppler-utils
  openssl
  aria2
  nghttp2-server
  desktop-file-utils appstream shared-mime-info libglib2.0-bin file
)
# The Debian package (scripts/package.sh): CPack's DEB generator asks dpkg-shlibdeps and file.
package_packages=(dpkg-dev file)
# The side-by-side download race of bench/ (python3 serves the site).
race_packages=(wget wget2 python3 curl bc)
# The fuzz targets: clang and its runtime libraries, which hold libFuzzer.
fuzz_packages=(
  clang libclang-rt-14-dev
)

# The format check of .ci/run.
format_packages=(clang-format git)

# Installs (or asks for) every package named in the arguments that is not installed yet.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
      { echo "apt-get could not install: ${missing[*]}" >&2; exit 1; }
  else
    echo "These Debian packages are missing. Install them, then run this command again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
