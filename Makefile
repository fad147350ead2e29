# make run: install what is missing, build, lay out dist/ and run the program.
# make test: install what is missing, build and run every test under Wine and Xvfb, then each
#   fuzz target for a short while.
# make sanitize: the platform-independent code and its unit tests, native, under ASan and UBSan.
# make fuzz: each fuzz target for FUZZ_SECONDS (default 60).
# make lint: the format check and clang-tidy.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 10

.PHONY: all deps configure build dist run test bench clean native sanitize fuzz lint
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

test: build native
	xvfb-run -a -s "-screen 0 1920x1080x24" scripts/test.sh $(BUILD)
	tests/fuzz/run.sh $(BUILD)/native $(TEST_FUZZ_SECONDS)

native: deps
	scripts/native.sh $(BUILD)

sanitize: native
	cd $(BUILD)/native && ctest --output-on-failure

fuzz: native
	tests/fuzz/run.sh $(BUILD)/native $(FUZZ_SECONDS)

lint: build native
	scripts/lint.sh $(BUILD)

clean:
	rm -rf $(BUILD) dist

# Benchmarks (not part of make test): layout tick cost and idle CPU, figures in README.md.
bench: build
	scripts/bench.sh $(BUILD)
