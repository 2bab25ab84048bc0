# Brumlaki: `make run` plays, `make test` runs every test, `make bench` measures,
# `make fuzz` fuzzes the file readers (FUZZ_SECONDS per target, default 300),
# `make install` installs (PREFIX, default /usr/local; DESTDIR honoured),
# `make package` builds the Debian package in build-package/.
# Each target first installs whatever Debian packages are missing.

PACKAGES := g++ cmake make pkg-config liballegro5-dev liballegro-image5-dev \
  liballegro-ttf5-dev liballegro-audio5-dev liballegro-acodec5-dev liballegro-dialog5-dev \
  libgtest-dev libgmock-dev libbenchmark-dev fonts-texgyre \
  xvfb xdotool x11-utils openbox imagemagick python3 clang libclang-rt-14-dev llvm \
  desktop-file-utils appstream lintian dpkg-dev file man-db
JOBS := $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
FUZZ_SECONDS ?= 300
PREFIX ?= /usr/local

.PHONY: run test bench soak fuzz assets build build-test build-fuzz setup clean install package

setup:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null; \
	fi

build: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

build-test: setup
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DBRUMLAKI_SANITIZE=ON -DBRUMLAKI_BENCH=OFF >/dev/null
	@cmake --build build-test -j $(JOBS)

# libFuzzer needs clang; this build holds the fuzz targets and nothing else.
build-fuzz: setup
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBRUMLAKI_FUZZ=ON -DBRUMLAKI_TESTS=OFF -DBRUMLAKI_BENCH=OFF >/dev/null
	@cmake --build build-fuzz --target brumlaki-fuzzers -j $(JOBS)

run: build
	./build/brumlaki

# The prefix is the one the build was configured with; DESTDIR stages it.
install: setup
	@cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DBRUMLAKI_TESTS=OFF -DBRUMLAKI_BENCH=OFF >/dev/null
	@cmake --build build-install -j $(JOBS) --target brumlaki brumlaki-levels fonts docs
	cmake --install build-install

package: setup
	JOBS=$(JOBS) tools/make_package.sh $(CURDIR)/build-package

test: build-test
	cd build-test && ctest --output-on-failure --timeout 900

fuzz: build-fuzz
	python3 tests/fuzz/run_fuzz.py build-fuzz $(FUZZ_SECONDS)

bench: build
	python3 bench/run_bench.py ./build/bench/brumlaki-bench ./build/brumlaki

# Long random play with kills against the sanitized game (SOAK_SECONDS, default 10 minutes).
SOAK_SECONDS ?= 600
soak: build-test
	cd tests/window && BRUMLAKI_GAME=$(CURDIR)/build-test/brumlaki ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 BRUMLAKI_KEEP_LIBRARIES=1 \
	  BRUMLAKI_ARTIFACTS=$(CURDIR)/build-test/window-artifacts python3 soak.py $(SOAK_SECONDS)

# Redraws the sprite sheet and resynthesises the sounds (both are committed).
assets: build
	./build/tools/sprites/brumlaki-make-sprites media/gr.png --icons desktop/icons
	./build/tools/sounds/brumlaki-make-sounds media

clean:
	rm -rf build build-test build-fuzz build-install build-package
