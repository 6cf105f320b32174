# Tessara: build, run, test and benchmark.
#   make run    install what is missing, release build, start Tessara
#   make test   install what is missing, sanitizer build, run every test;
#               also the fuzz targets, built with clang, run once over their
#               seeds and regressions (fuzz/check), and the whole tree built
#               with clang, warnings as errors (build-clang)
#   make bench  release build of the benchmarks, run them
#   make bench-screen  release build, then the longest paint gaps of the
#               real windows under Xvfb (bench/screen/screen_waits)
#   make tsan   ThreadSanitizer build (build/tsan), then the tests of the
#               program's threads run under it; not part of make test

JOBS ?= $(shell nproc 2>/dev/null || echo 4)

.PHONY: run test bench bench-screen tsan deps release build-test build-clang fuzz-check clean

deps:
	@scripts/install-deps

release: deps
	@scripts/configure build/release -DCMAKE_BUILD_TYPE=Release -DTESSARA_TESTS=OFF -DTESSARA_BENCH=OFF
	@cmake --build build/release --parallel $(JOBS)

run: release
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ] && [ -z "$${QT_QPA_PLATFORM:-}" ]; then \
		echo "Tessara needs a display: DISPLAY is not set (start it in a desktop session or under xvfb-run)." >&2; \
		exit 1; \
	else \
		build/release/app/Tessara; \
	fi

build-test: deps
	@scripts/configure build/test -DCMAKE_BUILD_TYPE=Debug -DTESSARA_SANITIZE=ON -DTESSARA_TESTS=ON -DTESSARA_WERROR=ON
	@cmake --build build/test --parallel $(JOBS)

# Every file, the tests and the manual's builder included, compiled and
# linked with clang, warnings as errors: the test build is GCC's. Built only;
# the tests run in build/test.
build-clang: deps
	@scripts/configure build/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None -DTESSARA_TESTS=ON \
		-DTESSARA_BENCH=ON -DTESSARA_WERROR=ON
	@cmake --build build/clang --parallel $(JOBS)

# The clang build and the fuzz targets' seeds come first, and the unit tests
# run even when one of them fails, so that every report is seen; any failing
# fails the run.
test: build-test
	@$(MAKE) --no-print-directory build-clang JOBS=$(JOBS); clang=$$?; \
	JOBS=$(JOBS) fuzz/check; fuzz=$$?; \
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS) --timeout 600; \
	tests=$$?; \
	if [ $$clang -ne 0 ]; then echo "make test: the clang build failed (see build-clang above)" >&2; fi; \
	if [ $$fuzz -ne 0 ]; then echo "make test: a fuzz target failed on its seeds (see fuzz/check above)" >&2; fi; \
	[ $$clang -eq 0 ] && [ $$fuzz -eq 0 ] && [ $$tests -eq 0 ]

fuzz-check: deps
	@JOBS=$(JOBS) fuzz/check

bench: deps
	@scripts/configure build/bench -DCMAKE_BUILD_TYPE=Release -DTESSARA_TESTS=OFF -DTESSARA_BENCH=ON
	@cmake --build build/bench --parallel $(JOBS)
	@build/bench/bench/tessara_bench

bench-screen: release
	@bench/screen/screen_waits

# The data race build: the test binaries that hold the program's threads
# (the save queue's maker and writer, the preferences' writer, the program's
# end, the file layer's syncs aside, the exports' writers), built with
# ThreadSanitizer and run with tests/tsan.supp. Tests that start another
# process are left out: ThreadSanitizer's state does not survive Qt's
# QProcess start in a process with threads.
TSAN_BINARIES = test_framework test_platform test_io test_shell test_dialogs test_app test_tools_shared \
	test_tools_cri
TSAN_SKIP = -HelpManual.*:ProgramEntry.*:DesktopOpener.*
TSAN_RUN_OPTIONS = halt_on_error=0 second_deadlock_stack=1 ignore_noninstrumented_modules=1 \
	suppressions=$(CURDIR)/tests/tsan.supp

tsan: deps
	@scripts/configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DTESSARA_TSAN=ON -DTESSARA_TESTS=ON
	@cmake --build build/tsan --parallel $(JOBS) --target $(TSAN_BINARIES)
	@failed=; for b in $(TSAN_BINARIES); do \
		echo "make tsan: $$b"; \
		QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="$(TSAN_RUN_OPTIONS)" \
			build/tsan/tests/$$b --gtest_filter='$(TSAN_SKIP)' --gtest_brief=1 || failed="$$failed $$b"; \
	done; \
	if [ -n "$$failed" ]; then echo "make tsan: reports or failures in:$$failed" >&2; exit 1; fi

clean:
	rm -rf build
