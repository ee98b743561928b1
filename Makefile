# The two commands of the README: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=

.PHONY: play test build setup asan bench frame-bench clean sim soak render-test flake-test

setup:
	@bash tools/setup.sh

# WERROR=ON|OFF sets the build folder's warnings-as-errors switch; unset, the folder keeps what it has (off
# when new). `make test` turns it on; `make play` leaves it alone.
WERROR ?=
WERROR_FLAG = $(if $(WERROR),-DVANTORRO_WERROR=$(WERROR))

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(WERROR_FLAG) $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	$(if $(WERROR),@grep -qx 'VANTORRO_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) $(WERROR_FLAG) >/dev/null)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash tools/play.sh $(BUILD)

sim: build
	./$(BUILD)/vantorro-sim $(ARGS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTORRO_SANITIZE=ON -DVANTORRO_BENCH=OFF \
	  -DVANTORRO_WERROR=ON $(CMAKE_FLAGS)

# The sanitizer build needs only the unit-test programs (CMake's target unit_tests knows which they are).
ASAN_TARGETS ?= unit_tests

asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(ASAN_TARGETS)

test: WERROR = ON
test: build
	bash tools/run-tests.sh $(BUILD) $(ASAN_BUILD) $(JOBS)

# The reliability run (not part of `make test`, about ten minutes): the sanitizer build of the simulator
# autoplays levels 1 to 200 with several seeds and then one long ride, and the kill test kills a saving
# program a few hundred times. Only the soak needs the simulator in the sanitizer build.
soak: build $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target vantorro-sim
	bash tools/soak.sh $(ASAN_BUILD)/vantorro-sim $(JOBS)
	bash tools/kill-test.sh $(BUILD)

# The screenshot tests (under a virtual display) and, with flake-test, the browser test too, REPEAT times in
# a row, counting the passes: `make flake-test REPEAT=20`.
REPEAT ?= 1
render-test: build
	@bash tools/repeat.sh $(REPEAT) "screenshot tests" bash tools/render-test.sh $(BUILD)

flake-test: build
	@rc=0; \
	JOBS=$(JOBS) REPEAT=$(REPEAT) bash tools/web-test.sh $(WEB_BUILD) || rc=1; \
	bash tools/repeat.sh $(REPEAT) "screenshot tests" bash tools/render-test.sh $(BUILD) || rc=1; \
	exit $$rc

bench: build
	./$(BUILD)/bench/vantorro-bench

# The game scene's frame against the showcase's, on the GLES renderer under a virtual display (FRAMES each).
FRAMES ?= 400
frame-bench: build
	LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x1024x24' ./$(BUILD)/bench/frame-bench $(FRAMES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-web

# The web build: make web (build and serve on 127.0.0.1:8080), make web-build, make web-test.
include tools/web.mk
