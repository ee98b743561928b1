# The web build, included by the Makefile.
#   make web        builds build-web/ and serves it on http://127.0.0.1:8080/ (PORT=... for another port)
#   make web-build  only builds it
#   make web-test   the browser test (skips itself when chromium or emscripten is missing); REPEAT=N plays
#                   it N times in a row and counts the passes
#   make web-audit  Lighthouse on the served site, three mobile runs, medians of the scores and metrics
#   make web-ride-bench  the ride's frame rate in an emulated phone's browser (a build that plays itself)
#   make web-size   the web program's code by function and by class (ARGS="--grep WORD" to narrow it)
#   make web-profile where the page's start-up goes: each start-up step and the first frames under a 4x
#                   slower CPU (SLOWDOWN=1 for this machine's speed), three runs (FRESH=1: a browser just
#                   started for each run, as the browser test's cold start has; CACHED=1: each run's
#                   page opened offline from the service worker's cache, after a first visit filled it)
WEB_BUILD ?= build-web
REPEAT ?= 1

.PHONY: web web-build web-test web-audit web-size web-profile web-ride-bench

web-build: setup
	@JOBS=$(JOBS) bash tools/web-build.sh $(WEB_BUILD)

web: web-build
	@bash tools/web-serve.sh $(WEB_BUILD)

web-test: setup
	@JOBS=$(JOBS) REPEAT=$(REPEAT) bash tools/web-test.sh $(WEB_BUILD)

# The page-load audit: builds, serves on loopback and runs Lighthouse three times with mobile emulation
# (RUNS=N for another count), printing the four scores and the metrics (medians). Not part of `make test`.
web-audit: setup
	@JOBS=$(JOBS) bash tools/web-audit.sh $(WEB_BUILD)

web-size: setup
	@JOBS=$(JOBS) ARGS="$(ARGS)" bash tools/web-size.sh

SLOWDOWN ?= 4
FRESH ?= 0
CACHED ?= 0
web-profile: web-build
	@[ -f node_modules/playwright-core/package.json ] || npm ci --no-audit --no-fund --loglevel=error
	node tools/web-startup-profile.mjs --site $(WEB_BUILD) --runs 3 --slowdown $(SLOWDOWN) --fresh $(FRESH) --cached $(CACHED)

# The ride's frame rate as a phone's browser plays it: a build that plays itself in build-web-bench/, ridden
# three times. Not part of `make test`.
web-ride-bench: setup
	@JOBS=$(JOBS) bash tools/web-ride-bench.sh
