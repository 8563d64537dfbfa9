# The two commands of the README: `make run` opens the app, `make test` runs every test.
# Each first installs the Debian packages it needs and are missing (scripts/install-deps.sh,
# lists in scripts/deps/): `make run` those of the app, `make test` those of every test.

.PHONY: all deps build test run bench clean web serve web-bench

DEPS := scripts/install-deps.sh

all: build

# Every package list.
deps:
	@$(DEPS)

# The app alone, optimised (build/release/korvana).
build:
	@$(DEPS) core desktop
	@cmake --preset release -DKORVANA_BENCH=OFF >/dev/null
	@cmake --build --preset release --target korvana

run: build
	@build/release/korvana

test:
	@$(DEPS) core desktop test fuzz web browser
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug
	@ctest --preset debug

bench:
	@$(DEPS) core desktop bench
	@cmake --preset release -DKORVANA_BENCH=ON >/dev/null
	@cmake --build --preset release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	@echo "== build/release/bench/ini_peers"; build/release/bench/ini_peers

# The web app, gathered in build/web (its own preset and build folder: build/web-build).
web:
	@$(DEPS) core web
	@cmake --preset web >/dev/null
	@cmake --build --preset web

# The web app's first visit (Lighthouse, mobile preset) and its screens at rest, in Chromium.
web-bench: web
	@$(DEPS) browser
	@npm ci --prefix bench/web --no-audit --no-fund >/dev/null
	@nice node bench/web/bench.mjs --rest-runs 5

# Serves build/web on localhost and prints the address.
serve: web
	@node backends/web/tools/serve.mjs --dir build/web --port 8640

clean:
	rm -rf build
