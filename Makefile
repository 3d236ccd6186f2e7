# Wirelet: the commands for people. Each target installs what it needs first.
#   make run     build and start the program
#   make test    build with sanitizers and run every test (CXX=clang++ for clang)
#   make bench   build optimised and run the benchmarks
#   make fuzz    build the fuzz targets with clang, libFuzzer and the sanitizers and run
#                each for FUZZ_SECONDS seconds (default 60); fails when one finds a fault
#   make install install the program (PREFIX, default /usr/local; DESTDIR)
#   make package build the Debian package wirelet_<version>_<arch>.deb

CXX ?= g++
COMPILER := $(notdir $(CXX))
RELEASE_DIR := build/release-$(COMPILER)
TEST_DIR := build/test-$(COMPILER)
BENCH_DIR := build/bench-$(COMPILER)
FUZZ_DIR := build/fuzz-clang++
FUZZ_SECONDS ?= 60
CMAKE_COMMON := -G Ninja -DCMAKE_CXX_COMPILER=$(CXX)
PREFIX ?= /usr/local

.PHONY: run test bench fuzz install package deps clean

deps:
	@bash scripts/install-deps.sh

run: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DWIRELET_TESTS=OFF
	cmake --build $(RELEASE_DIR)
	@bash scripts/run.sh $(RELEASE_DIR)

test: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DWIRELET_SANITIZE=ON
	cmake --build $(TEST_DIR)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300

bench:
	@bash scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DWIRELET_TESTS=OFF -DWIRELET_BENCH=ON
	cmake --build $(BENCH_DIR)
	@bash scripts/bench.sh $(BENCH_DIR)

# libFuzzer comes with clang only: this build is clang's whatever CXX says.
fuzz:
	@bash scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DWIRELET_TESTS=OFF -DWIRELET_FUZZ=ON
	cmake --build $(FUZZ_DIR) --target wirelet_fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh $(FUZZ_DIR)

install: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DWIRELET_TESTS=OFF \
	      -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RELEASE_DIR)
	DESTDIR=$(DESTDIR) cmake --install $(RELEASE_DIR) --strip

package: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DWIRELET_TESTS=OFF
	cmake --build $(RELEASE_DIR)
	cd $(RELEASE_DIR) && cpack
	@echo "Package: $$(ls $(RELEASE_DIR)/wirelet_*.deb)"

clean:
	rm -rf build
