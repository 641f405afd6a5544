# The two commands of the README, plus helpers. Each sets the machine up first.
JOBS ?= $(shell nproc)
ARGS ?=

HOST ?= 127.0.0.1
PORT ?= 8080

.PHONY: play test bench setup release asan clean format web web-tests serve

setup:
	@./scripts/setup

release: setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DALTAR_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

asan: setup
	@cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALTAR_SANITIZE=ON -DALTAR_BENCH=OFF >/dev/null
	@cmake --build build/asan -j $(JOBS)

# Builds and plays the game in a window (falls back to an offscreen window
# when there is no display). Extra options: make play ARGS="--window 720x1280".
play: release
	./build/release/game/altar-dash $(ARGS)

# The browser build into build/web/ (Debian's emscripten; the libraries are
# built once and cached, so later builds take seconds).
web: setup
	@./scripts/web/build

# The page and the unit suites that also run as WebAssembly under Node.
web-tests: setup
	@./scripts/web/build --tests

# Serves build/web on http://$(HOST):$(PORT)/ (HOST=0.0.0.0 lets a phone on
# the same network open it).
serve: web
	@echo "Altar Dash: http://$(HOST):$(PORT)/"
	@cd build/web && exec /usr/bin/python3 -m http.server --bind $(HOST) $(PORT)

# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them, with the browser build's tests (headless Chromium, Node).
test: asan web-tests
	@./scripts/run-tests build/asan

# The Google benchmarks, then the ratios against reference programs run
# beside the game (docs/performance.md).
bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@python3 bench/ratios.py --build build/release

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
