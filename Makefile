# make run: install what is missing, build and run the program (APP=folder for your own pages).
# make test: install what is missing, build and run every test under Wine and Xvfb, the native
#   unit tests under the sanitizers, and each fuzz target for a short while.
# Both go through the presets of CMakePresets.json; the build folder is build/.
# make sanitize: the platform-independent code and its unit tests, native, under ASan and UBSan.
# make fuzz: each fuzz target for FUZZ_SECONDS (default 60).
# make lint: the format check and clang-tidy.
BUILD ?= build
MAKEFLAGS += --no-print-directory
PRESET ?= linux-cross
CMAKE_FLAGS ?=
APP ?=
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 10
# Signing of the shipped programs and the installer package (make package SIGN_CERT=... SIGN_KEY=...).
SIGN_CERT ?=
SIGN_KEY ?=
SIGN_TIMESTAMP ?=
# A site package (make package APP=folder ENGINE=node.dll [NAME=site]).
ENGINE ?=
NAME ?= site
SITE = -D "TARNIVO_SITE_APP=$(if $(APP),$(abspath $(APP)))" \
       -D "TARNIVO_SITE_ENGINE=$(if $(ENGINE),$(abspath $(ENGINE)))" -D "TARNIVO_SITE_NAME=$(NAME)"
SIGNING = -D "TARNIVO_SIGN_CERT=$(if $(SIGN_CERT),$(abspath $(SIGN_CERT)))" \
          -D "TARNIVO_SIGN_KEY=$(if $(SIGN_KEY),$(abspath $(SIGN_KEY)))" -D "TARNIVO_SIGN_TIMESTAMP=$(SIGN_TIMESTAMP)"

.PHONY: all deps configure build dist run test package test-clang bench clean native sanitize fuzz lint
all: build

deps:
	scripts/install-deps.sh $(BUILD)

configure: deps
	cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_FLAGS) $(SIGNING) $(SITE) >/dev/null

build: configure
	cmake --build $(BUILD) -j2

dist: build

# The sample, or the folder APP names, run from a copy inside the build folder.
run: build
	scripts/run.sh $(BUILD) $(APP)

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

# The release and try-out zips and the installer package in the build folder, then the tests
# that unpack, install and start them.
package: build
	@[ -n "$(SIGN_CERT)" ] || echo "No SIGN_CERT and SIGN_KEY given: the programs and the installer package are not signed."
	cmake --build $(BUILD) --target package
	cmake --build $(BUILD) --target msi
	$(if $(APP),$(if $(ENGINE),,$(error a site package needs ENGINE=path/to/node.dll beside APP=folder)))
	$(if $(APP),xvfb-run -a -s "-screen 0 1920x1080x24" cmake --build $(BUILD) --target site_msi)
	xvfb-run -a -s "-screen 0 1920x1080x24" scripts/test.sh $(BUILD) -L package

# The second compiler: everything built with clang++ and lld, its unit tests run under Wine.
test-clang:
	scripts/install-deps.sh $(BUILD) clang
	cmake --preset linux-clang >/dev/null
	cmake --build --preset linux-clang
	xvfb-run -a -s "-screen 0 1920x1080x24" scripts/test.sh build/clang -LE "e2e|package"

clean:
	rm -rf $(BUILD)

# Benchmarks (not part of make test): size, layout tick, idle CPU and start-up; figures in README.md.
bench: build
	scripts/bench.sh $(BUILD)
