# make run   - install what is missing, build and start Tallyport
# make test  - install what is missing, build and run every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The portfolio make run keeps lives outside the build folder, so make clean
# never deletes it.
HOME_DIR ?= $(abspath run-home)

.PHONY: all deps configure build run test format-check clean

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
	@$(MAKE) --no-print-directory build
	@mkdir -p "$(HOME_DIR)"
	@if [ ! -f "$(HOME_DIR)/Tallypt.kst" ]; then \
	    "$(abspath $(BUILD))/tallyport" create-demo --home "$(HOME_DIR)"; \
	fi
	"$(abspath $(BUILD))/tallyport" --home "$(HOME_DIR)"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every C++ source must be as clang-format (the repository's .clang-format) writes it.
format-check:
	@WITH_FORMAT_CHECK=1 sh scripts/install-deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD)

# --- Installation, the Debian package and the benchmark table -----------------
# make install [PREFIX=/usr/local] [DESTDIR=/tmp/x]  the program, its desktop
#                                                    entry, icon, AppStream file,
#                                                    MIME type and manual page
# make package   the Debian package $(BUILD)/tallyport_*.deb
# make bench     the benchmark table against benchmarks/budget.txt (never part
#                of make test); offscreen unless QT_QPA_PLATFORM says otherwise
PREFIX ?= /usr/local

.PHONY: install package bench

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@WITH_PACKAGING=1 sh scripts/install-deps
	cd $(BUILD) && cpack -G DEB

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target tallyport_bench
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $(BUILD)/benchmarks/tallyport_bench
# --- end of installation, the Debian package and the benchmark table ----------
