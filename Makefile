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
#   make test-web the browser build's checks: its dumps equal the desktop's, touch play in
#                 headless Chromium keeps the town across a reload, the packed site opens
#                 offline after one visit, its leaderboard fills from the service over fetch,
#                 and the interface pictures are kept between visits (drawn afresh when they do not fit)
#   make bench-web  the page's first frame over several fresh browser starts (a first visit
#                 and a visit back each) and its download, beside their goals
#   make test-scores  the shared leaderboard's service alone (ctest label "scores": Redis, the
#                 Sentinels, two instances and nginx on loopback; make test-native runs it too)
#   make bench-scores the leaderboard's load test through nginx (docs/scores.md)
#   make balance-report  the bot plays the first hour (no videos, then every video) and the
#                 report goes into docs/balance.md and docs/first-hour.png (not part of make test)
#   make fuzz     builds the fuzz targets (fuzz/, clang's libFuzzer with AddressSanitizer and
#                 UndefinedBehaviorSanitizer) in $(FUZZ_BUILD_DIR) and runs each for
#                 FUZZ_SECONDS (default 60) from its seeds (fuzz/corpus/<target>/); what it
#                 finds goes into $(FUZZ_BUILD_DIR)/corpus, a crash into $(FUZZ_BUILD_DIR)/crashes
#   make install  installs the game under PREFIX (default /usr/local): bin/borough, its tables and
#                 texts in share/borough, the menu entry, icons and AppStream metainfo
#   make deb      the Debian package in $(BUILD_DIR) (borough_<version>_<arch>.deb)
#   make deb-check  installs that package with apt into a fresh Debian 12 system made by
#                 mmdebstrap and plays a headless scenario from it (needs the network to Debian)
BUILD_DIR ?= build
WEB_BUILD_DIR ?= build-web
WEB_PORT ?= 8080
SANITIZE_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
FUZZ_TARGETS := record_file config_tables scenario_script amount startup save_archive
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DBOROUGH_WERROR=ON
endif

PACKAGES := g++ cmake make pkg-config ccache libsdl2-dev libpugixml-dev nettle-dev openssl \
  libsqlite3-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libgles-dev libegl-dev \
  libgl1-mesa-dri xvfb xauth xdotool fonts-wqy-microhei fonts-dejavu-core python3 gnuplot-nox tzdata \
  clang libclang-rt-14-dev dpkg-dev appstream desktop-file-utils \
  libcpp-httplib-dev libhiredis-dev libssl-dev nlohmann-json3-dev redis-server redis-sentinel nginx

.PHONY: deps build run test test-native test-sanitize bench clean screenshot web web-run test-web bench-web fuzz \
  install deb deb-check test-scores bench-scores balance-report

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

balance-report: deps build
	python3 tools/balance_report.py --binary $(BUILD_DIR)/borough

test-native: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

$(SANITIZE_BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOROUGH_SANITIZE=ON $(CMAKE_FLAGS)

# The sanitizer options and the leak suppressions for system libraries are built into the
# test programs (tests/SanitizerOptions.cpp), so ctest in that folder runs the same way.
test-sanitize: deps $(SANITIZE_BUILD_DIR)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

$(FUZZ_BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DBOROUGH_FUZZ=ON -DBOROUGH_DESKTOP=OFF $(CMAKE_FLAGS)

# The targets run one after the other, each on one core for FUZZ_SECONDS; the first that
# crashes stops the run with its input in $(FUZZ_BUILD_DIR)/crashes/<target>/ (keep it in
# fuzz/corpus/<target>/ once the fault is fixed).
fuzz: deps $(FUZZ_BUILD_DIR)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_programs
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD_DIR)/corpus/$$t $(FUZZ_BUILD_DIR)/crashes/$$t || exit 1; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  $(abspath $(FUZZ_BUILD_DIR))/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD_DIR)/crashes/$$t/ \
	    $(FUZZ_BUILD_DIR)/corpus/$$t fuzz/corpus/$$t > $(FUZZ_BUILD_DIR)/fuzz-$$t.log 2>&1 \
	    || { tail -60 $(FUZZ_BUILD_DIR)/fuzz-$$t.log; echo "fuzz: $$t failed (input in $(FUZZ_BUILD_DIR)/crashes/$$t/)"; exit 1; }; \
	  grep -E "^stat::number_of_executed_units" $(FUZZ_BUILD_DIR)/fuzz-$$t.log | sed "s/^/fuzz: $$t /"; \
	done

install: deps build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

deb: deps build
	cd $(BUILD_DIR) && cpack -G DEB

deb-check: deb
	./packaging/check_deb.sh $(BUILD_DIR)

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
	python3 server/tests/page_scores.py $(BUILD_DIR) $(WEB_BUILD_DIR)

test-scores: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -L scores

bench-scores: deps build
	python3 server/tests/load_test.py $(BUILD_DIR)

bench-web: web
	./web/bench.sh $(WEB_BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(WEB_BUILD_DIR) $(FUZZ_BUILD_DIR)
