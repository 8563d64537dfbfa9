# The two commands of the README: `make run` opens the app, `make test` runs every test.
# Both install what is missing first (scripts/install-deps.sh).

.PHONY: all deps build test run bench clean web serve

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

test: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug
	@ctest --preset debug

run: build
	@build/release/korvana

bench: build
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# The web app, gathered in build/web (its own preset and build folder: build/web-build).
web: deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web

# Serves build/web on localhost and prints the address.
serve: web
	@node backends/web/tools/serve.mjs --dir build/web --port 8640

clean:
	rm -rf build
