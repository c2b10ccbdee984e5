# Merge Borough: build, run and test.
#   make deps   install missing Debian packages (sudo when not root)
#   make build  configure and build (Release with assertions, ccache when present)
#   make run    deps + build + start the game in a window
#   make test   deps + build + every test: the suite, then the browser build's checks
#   make test-native  the suite alone (the quick loop while working on the game)
#   make test-sanitize  every test built with AddressSanitizer + UndefinedBehaviorSanitizer
#                       in its own folder ($(SANITIZE_BUILD_DIR))
#   make web      the browser build in $(WEB_BUILD_DIR) (index.html, .js, .wasm, .data; emscripten
#                 and the libraries' sources from Debian); make web-run serves it on localhost
#   make test-web the browser build's checks: its dumps equal the desktop's, and touch play in
#                 headless Chromium keeps the town across a reload
#   make bench-web  the page's first frame over several fresh browser starts
BUILD_DIR ?= build
WEB_BUILD_DIR ?= build-web
WEB_PORT ?= 8080
SANITIZE_BUILD_DIR ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DBOROUGH_WERROR=ON
endif

PACKAGES := g++ cmake make pkg-config ccache libsdl2-dev libpugixml-dev nettle-dev openssl \
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libgles-dev libegl-dev \
  libgl1-mesa-dri xvfb xauth xdotool fonts-wqy-microhei fonts-dejavu-core python3 gnuplot-nox tzdata

.PHONY: deps build run test test-native test-sanitize bench clean screenshot web web-run test-web bench-web

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps build
	./$(BUILD_DIR)/borough

test: test-native test-web

test-native: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

$(SANITIZE_BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOROUGH_SANITIZE=ON $(CMAKE_FLAGS)

# The sanitizer options and the leak suppressions for system libraries are built into the
# test programs (tests/SanitizerOptions.cpp), so ctest in that folder runs the same way.
test-sanitize: deps $(SANITIZE_BUILD_DIR)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps build
	./tools/run_benchmarks.sh $(BUILD_DIR)

web:
	./web/build.sh $(WEB_BUILD_DIR)

web-run: web
	@echo "Serving the game; open the address below (Ctrl-C stops)."
	python3 web/serve.py $(WEB_BUILD_DIR) $(WEB_PORT)

test-web: deps build web
	./tools/web_dump_check.sh $(BUILD_DIR) $(WEB_BUILD_DIR)
	./web/test.sh $(WEB_BUILD_DIR)

bench-web: web
	./web/bench.sh $(WEB_BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(WEB_BUILD_DIR)
