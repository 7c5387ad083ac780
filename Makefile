# make demo: build, then start the demo in this terminal.
# make test: build the sanitizer test build and run every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build demo test deps clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARQUEN_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS)

demo: build
	build/bin/varquen-demo

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVARQUEN_SANITIZE=ON -DVARQUEN_TESTS=ON -DVARQUEN_WERROR=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
