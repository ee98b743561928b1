# The two commands of the README: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=

.PHONY: play test build setup asan bench clean sim

setup:
	@bash tools/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash tools/play.sh $(BUILD)

sim: build
	./$(BUILD)/vantorro-sim $(ARGS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTORRO_SANITIZE=ON -DVANTORRO_BENCH=OFF $(CMAKE_FLAGS)

# The sanitizer build needs only the unit-test programs.
ASAN_TARGETS ?= platform_tests game_tests web_backend_tests

asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(ASAN_TARGETS)

test: build
	bash tools/run-tests.sh $(BUILD) $(ASAN_BUILD) $(JOBS)

bench: build
	./$(BUILD)/bench/vantorro-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-web

# The web build: make web (build and serve on 127.0.0.1:8080), make web-build, make web-test.
include tools/web.mk
