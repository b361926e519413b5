# The two commands of the README, and the steps they are made of.
#   make demo   installs what is missing, builds, makes a demo company and prints its saved reports
#               and change-order documents
#   make test   installs what is missing, builds, and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
DEMO  ?= demo-company
# ON makes every compiler warning an error; CI sets it (.ci/run).
VLT_WERROR ?= OFF
export VLT_WERROR

.PHONY: setup configure build demo test fuzz bench

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DVLT_WERROR=$(VLT_WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The demo needs only the program, so it builds that and not the tests.
# The demo company is made afresh each time. The folder is removed only when
# the demo made it (its marker file is there): a real company is never
# deleted, and vltjc refuses to write into it. scripts/print-demo then prints
# what the demo shows (its saved report definitions, change-order documents,
# designed form and universal packages) to PDF files in the demo's folder.
demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vltjc
	@if [ -f "$(DEMO)/.vltjc-demo" ]; then rm -rf -- "$(DEMO)"; fi
	@$(BUILD)/src/app/vltjc demo $(DEMO)
	@echo
	@scripts/print-demo $(BUILD)/src/app/vltjc "$(DEMO)"
	@echo "The reports and documents are the PDF files above, in $(DEMO)/."
	@echo "To work the company's windows in a web browser: $(BUILD)/src/app/vltjc serve $(DEMO)"

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@scripts/fuzz 5

fuzz: setup
	@scripts/fuzz 60

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bench/browser/run $(BUILD)/src/app/vltjc
