# SPDX-License-Identifier: GPL-3.0-or-later
# make run   - install what is missing, build and start Tallyport
# make test  - install what is missing, build and run every test
# make fuzz  - install clang when missing, build the fuzz targets and run each
#              in turn (see docs/developing.md, "Fuzzing")
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The portfolio make run keeps lives outside the build folder, so make clean
# never deletes it.
HOME_DIR ?= $(abspath run-home)

# The fuzz build is clang's, in a folder of its own.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 180
FUZZ_TARGETS ?= data_file settings_file symbol_file format_picture entry_text notes_file old_format quote_file transactions_file income_file

.PHONY: all deps configure build run test fuzz format-check clean

all: build

deps:
	@sh scripts/install-deps

# The packages come first even under make -j: configuring needs Qt.
$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DTALLYPORT_WERROR=ON

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The home (run-home/) gets a demo portfolio on the first run and
# keeps the user's changes afterwards. Every file the program names without a
# folder lives in the home, so it does not matter where it is started from.
run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are empty); start it on a virtual one with: xvfb-run -a make run"; \
	    exit 1; \
	fi
	@$(MAKE) --no-print-directory configure
	@# Only the program, not the test programs: a first run is quick.
	cmake --build $(BUILD) -j $(JOBS) --target tallyport_program
	@mkdir -p "$(HOME_DIR)"
	@if [ ! -f "$(HOME_DIR)/Tallypt.kst" ]; then \
	    "$(abspath $(BUILD))/tallyport" create-demo --home "$(HOME_DIR)"; \
	fi
	"$(abspath $(BUILD))/tallyport" --home "$(HOME_DIR)"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Each target first replays its corpus (tests/fuzz/corpus/<target>), then
# fuzzes for FUZZ_SECONDS in one job. New inputs go to
# $(FUZZ_BUILD)/corpus/<target>, failing ones to $(FUZZ_BUILD)/findings/<target>,
# the run's log to $(FUZZ_BUILD)/fuzz-<target>.log; the repository's corpus is
# only read. A finding stops the run.
fuzz:
	@WITH_FUZZ=1 sh scripts/install-deps
	@if [ ! -f "$(FUZZ_BUILD)/CMakeCache.txt" ]; then \
	    CC=clang-14 CXX=clang++-14 cmake -S . -B "$(FUZZ_BUILD)" -DTALLYPORT_FUZZ=ON \
	        -DTALLYPORT_BUILD_BENCHMARKS=OFF -DTALLYPORT_WERROR=ON || exit 1; \
	fi
	@cmake -S . -B "$(FUZZ_BUILD)" > /dev/null # a target added since the last run is known
	cmake --build "$(FUZZ_BUILD)" -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@set -e; root="$$(pwd)"; cd "$(FUZZ_BUILD)"; \
	for target in $(FUZZ_TARGETS); do \
	    mkdir -p "corpus/$$target" "findings/$$target"; \
	    echo "== $$target: replaying tests/fuzz/corpus/$$target"; \
	    ./fuzz/fuzz_$$target -runs=0 "$$root/tests/fuzz/corpus/$$target" 2>"fuzz-$$target.log" || \
	        { tail -n 40 "fuzz-$$target.log"; exit 1; }; \
	    echo "== $$target: fuzzing for $(FUZZ_SECONDS) seconds"; \
	    ./fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -jobs=1 -max_len=4096 -timeout=10 \
	        -print_final_stats=1 -artifact_prefix="findings/$$target/" \
	        "corpus/$$target" "$$root/tests/fuzz/corpus/$$target" >/dev/null 2>&1 || true; \
	    mv fuzz-0.log "fuzz-$$target.log"; \
	    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "fuzz-$$target.log" || true; \
	    if [ -n "$$(ls -A "findings/$$target")" ]; then \
	        echo "== $$target: findings in $(FUZZ_BUILD)/findings/$$target:"; \
	        ls "findings/$$target"; tail -n 60 "fuzz-$$target.log"; exit 1; \
	    fi; \
	done

# Every C++ source must be as clang-format (the repository's .clang-format) writes it,
# and every source must name its licence.
format-check:
	@WITH_FORMAT_CHECK=1 sh scripts/install-deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
	python3 scripts/licence-headers --check

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD)

# --- Installation, the Debian package and the benchmark table -----------------
# make install [PREFIX=/usr/local] [DESTDIR=/tmp/x]  the program, its desktop
#                                                    entry, icon, AppStream file,
#                                                    MIME type and manual page
# make package   the Debian package $(RELEASE_BUILD)/tallyport_*.deb
# make package-check  the package built, checked with lintian
# make bench     the benchmark table against benchmarks/budget.txt (never part
#                of make test); offscreen unless QT_QPA_PLATFORM says otherwise
PREFIX ?= /usr/local
# What is installed and packaged is an optimised build of the program alone
# (no tests, no benchmarks), stripped, in a folder of its own.
RELEASE_BUILD ?= build-release

.PHONY: install package package-check release bench

$(RELEASE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTALLYPORT_WERROR=ON \
	    -DTALLYPORT_BUILD_TESTS=OFF -DTALLYPORT_BUILD_BENCHMARKS=OFF

release: $(RELEASE_BUILD)/CMakeCache.txt
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_BUILD) --prefix "$(PREFIX)" --strip

package: release
	@WITH_PACKAGING=1 sh scripts/install-deps
	cd $(RELEASE_BUILD) && cpack -G DEB

package-check: package
	lintian --fail-on error,warning $(RELEASE_BUILD)/tallyport_*.deb

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target tallyport_bench
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $(BUILD)/benchmarks/tallyport_bench
# --- end of installation, the Debian package and the benchmark table ----------
