# make run   - install what is missing, build and start Tallyport
# make test  - install what is missing, build and run every test
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
HOME_DIR ?= $(abspath $(BUILD))/home

.PHONY: all deps configure build run test clean

all: build

deps:
	@sh scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DTALLYPORT_WERROR=ON

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p "$(HOME_DIR)"
	cd "$(HOME_DIR)" && "$(abspath $(BUILD))/tallyport" --home "$(HOME_DIR)"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
