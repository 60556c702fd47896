# make run  - installs what is missing, builds the program, opens the course window
# make test - installs what is missing, builds, runs every test (plain, sanitized, browser)
# make bench - the budgets and their floors measured on this machine (build/bench-report.md)
# make install [PREFIX=/usr/local] [DESTDIR=...] - the program, desktop entry, icons, manual page
# make uninstall [PREFIX=...] [DESTDIR=...] - removes what make install installed
# make package - build/metar-course_<version>_<arch>.deb
# make fresh-check [FRESH_SUITES="bookworm trixie"] - make test in a new minimal Debian root
# make web   - the web edition in build-web/site/; make serve-web serves it
# make scorm - build-web/metar-scorm12.zip and metar-scorm2004.zip, the web edition for learning
#              platforms (MASTERY_SCORE=80, the percent at which the record says "passed")

JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
WEB_BUILD := build-web
# The deliverable files of the web edition, in a folder of their own.
WEB_SITE := $(WEB_BUILD)/site
WEB_PORT ?= 8000
# The score in percent at which a learning platform's record says "passed".
MASTERY_SCORE ?= 80
# Debian's emscripten finds its JavaScript helpers here.
EMENV := NODE_PATH=/usr/share/nodejs
# The browser tests run on the Node.js pinned in web/test/package-lock.json
# where it has a build for this machine (install-deps checks the version).
WEB_TEST_NODE := $(CURDIR)/web/test/node_modules/node-linux
WEB_TEST_PATH := $(WEB_TEST_NODE)-x64/bin:$(WEB_TEST_NODE)-arm64/bin:$(PATH)
# The Debian releases that make fresh-check builds a root of.
FRESH_SUITES ?= bookworm trixie

.PHONY: all deps deps-program deps-web deps-scorm deps-web-test deps-test build build-program build-asan run test test-plain test-asan test-web web scorm serve-web bench testcard tour soak install uninstall package fresh-check clean

all: build

deps:
	@sh scripts/install-deps

# Only what building the program needs, for make run and make install.
deps-program:
	@sh scripts/install-deps program

# The web edition needs its own tool chain only, not the desktop's.
deps-web:
	@sh scripts/install-deps web

deps-scorm:
	@sh scripts/install-deps scorm

deps-web-test:
	@sh scripts/install-deps web-test

# Everything make test needs, in one go: one message for an administrator.
deps-test:
	@sh scripts/install-deps desktop web-test

$(BUILD)/Makefile: CMakeLists.txt | deps-program
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# The program and what is installed beside it (icons, manual page), without
# the tests, tools and benchmarks.
build-program: deps-program $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target metar metar_desktop_files

$(ASAN_BUILD)/Makefile: CMakeLists.txt | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMETAR_SANITIZE=ON -DMETAR_BENCH=OFF $(CMAKE_FLAGS)

build-asan: deps $(ASAN_BUILD)/Makefile
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: deps-program $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target metar
	$(BUILD)/metar-course

test: deps-test test-plain test-asan test-web

# The desktop tests each run the real program against a private X server and
# poll its screen; they run two at a time, after the others, so that a loaded
# machine does not starve their real-time waits.
test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -E '^Desktop'
	cd $(BUILD) && ctest --output-on-failure -j 2 -R '^Desktop'

# The desktop tests drive a real X server; the sanitized run keeps to the
# headless course, where the X and SDL libraries' own leaks do not interfere.
test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -E 'Desktop'

# A long random-click soak (a million clicks, a few seeds and sizes), then the
# whole-course walk under memcheck: no error, no definite or indirect leak.
soak: build build-asan
	./$(BUILD)/tools/metar-monkey --seed 1 --clicks 400000 --size 640x480
	./$(BUILD)/tools/metar-monkey --seed 2 --clicks 200000 --size 640x350
	./$(BUILD)/tools/metar-monkey --seed 3 --clicks 200000 --size 640x200
	./$(BUILD)/tools/metar-monkey --seed 4 --clicks 100000 --size 1024x768
	./$(ASAN_BUILD)/tools/metar-monkey --seed 5 --clicks 100000 --size 720x348
	for size in 640x480 640x350; do \
	  valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
	    ./$(BUILD)/tools/metar-walk --size $$size || exit 1; \
	done

# The web edition: its own CMake project on the Emscripten tool chain, so the
# desktop build never needs it.
$(WEB_BUILD)/Makefile: web/CMakeLists.txt | deps-web
	$(EMENV) emcmake cmake -S web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DMETAR_MASTERY_SCORE=$(MASTERY_SCORE)

web: deps-web $(WEB_BUILD)/Makefile
	$(EMENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The web edition as SCORM 1.2 and SCORM 2004 packages for learning platforms,
# with the mastery score asked for.
scorm: deps-scorm web
	$(EMENV) cmake -S web -B $(WEB_BUILD) -DMETAR_MASTERY_SCORE=$(MASTERY_SCORE) >/dev/null
	$(EMENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target scorm
	@echo "The SCORM packages are $(WEB_BUILD)/metar-scorm12.zip (SCORM 1.2) and $(WEB_BUILD)/metar-scorm2004.zip (SCORM 2004)"

serve-web: web
	@echo "The course is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_SITE)

# Headless Chromium plays the course in the browser: against the headless
# driver's screens, at window and phone sizes, through failures, as both SCORM
# packages inside a learning platform, and offline. Some tests play the
# virtual-clock build of the program, made for them alone.
test-web: deps-web-test web build
	$(EMENV) cmake -S web -B $(WEB_BUILD) -DMETAR_MASTERY_SCORE=$(MASTERY_SCORE) >/dev/null
	$(EMENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target metar-virtual-clock scorm
	METAR_WEB_DIR=$(CURDIR)/$(WEB_SITE) METAR_WEB_VIRTUAL_DIR=$(CURDIR)/$(WEB_BUILD)/virtual-clock \
	  METAR_SCORM_ZIP=$(CURDIR)/$(WEB_BUILD)/metar-scorm12.zip METAR_SCORM2004_ZIP=$(CURDIR)/$(WEB_BUILD)/metar-scorm2004.zip \
	  METAR_MASTERY_SCORE=$(MASTERY_SCORE) \
	  METAR_DRIVE=$(CURDIR)/$(BUILD)/tools/metar-drive METAR_WALK=$(CURDIR)/$(BUILD)/tools/metar-walk \
	  PATH="$(WEB_TEST_PATH)" node --test --test-concurrency=4 web/test/*.test.mjs

# The budgets, measured on this machine into one table: the benchmark cases
# of metar_bench and the desktop program under a private Xvfb, each figure
# beside the floor it is bounded by, measured in the same run.
bench: build
	PATH="$(WEB_TEST_PATH)" ./$(BUILD)/tools/metar-bench --build $(BUILD) --report $(BUILD)/bench-report.md

testcard: build
	./$(BUILD)/tools/metar-testcard $(BUILD)/testcard.png

tour: build
	./$(BUILD)/tools/metar-tour --out $(BUILD)/tour

# DESTDIR, when given, is honoured by cmake --install from the environment.
# After a plain make, sudo make install only copies: nothing is built as root.
install: build-program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# Removes exactly the files that make install puts there, with the same
# PREFIX and DESTDIR.
uninstall: build-program
	DESTDIR="$(DESTDIR)" sh scripts/uninstall $(BUILD) "$(PREFIX)"

package: build
	cd $(BUILD) && cpack -G DEB

# For maintainers before a release, not part of make test: a minimal Debian
# root of each release (debootstrap, the mirror apt uses here), a clone of
# this checkout's HEAD in it, and make test there as a user with sudo and no
# terminal. Needs root (or sudo) and some 10 GB in build/fresh-check/.
fresh-check:
	@sh scripts/install-deps fresh-check
	@sh scripts/fresh-check $(FRESH_SUITES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
