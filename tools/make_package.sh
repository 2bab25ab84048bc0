#!/bin/sh
# Builds the Debian package: a release build with Debian's hardening flags in
# BUILD_DIR (default build-package), then CPack. Prints the package's path.
# `make package` runs it, and so does the test that installs the package.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$source_dir/build-package"}
jobs=${JOBS:-2}

# dpkg-buildflags gives what Debian builds its packages with: optimisation,
# stack protection, fortified functions, read-only relocations.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Debian keeps games in /usr/games and their data in /usr/share/games.
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DBRUMLAKI_DATA_DIR=share/games/brumlaki \
  -DBRUMLAKI_TESTS=OFF -DBRUMLAKI_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
# Only what the package holds; the asset tools are not part of it.
cmake --build "$build_dir" -j "$jobs" --target brumlaki brumlaki-levels fonts docs >/dev/null
rm -f "$build_dir"/brumlaki_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/brumlaki_*.deb
