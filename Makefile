# make run: install what is missing, build, lay out dist/ and run the program.
# make test: install what is missing, build and run every test under Wine and Xvfb.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps configure build dist run test bench clean
all: build

deps:
	scripts/install-deps.sh $(BUILD)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j2

dist: build

run: build
	scripts/run.sh $(BUILD)

test: build
	xvfb-run -a -s "-screen 0 1920x1080x24" scripts/test.sh $(BUILD)

clean:
	rm -rf $(BUILD) dist

# Benchmarks (not part of make test): size, layout tick, idle CPU and start-up; figures in README.md.
bench: build
	scripts/bench.sh $(BUILD)
