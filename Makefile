# The two commands of the README, and the steps they are made of.
#   make demo   installs what is missing, builds, makes a demo company and prints its saved reports
#               and change-order documents
#   make test   installs what is missing, builds, and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
DEMO  ?= demo-company

.PHONY: setup configure build demo test fuzz bench

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The demo company is made afresh each time. The folder is removed only when
# the demo made it (its marker file is there): a real company is never
# deleted, and vltjc refuses to write into it. Every saved report definition
# the demo made (as `vltjc report DIR --list` lists them) is then printed to a
# PDF in the demo's folder, and so are an itemised owner change order, a
# subcontract change order and the combined contract of the demo's roofing
# subcontractor, their records found in the demo's store rather than by fixed
# numbers; change order 1 also prints through the demo's designed owner
# change-order form.
demo: build
	@if [ -f "$(DEMO)/.vltjc-demo" ]; then rm -rf -- "$(DEMO)"; fi
	@$(BUILD)/src/app/vltjc demo $(DEMO)
	@echo
	@echo "Printing the demo's saved reports:"
	@saved=$$($(BUILD)/src/app/vltjc report "$(DEMO)" --list) || exit 1; \
	printf '%s\n' "$$saved" | while IFS="$$(printf '\t')" read -r id kind rest; do \
	  job=""; if [ "$$kind" = "Critical Path" ]; then job="--job 100001"; fi; \
	  $(BUILD)/src/app/vltjc report "$(DEMO)" $$id --pdf "$(DEMO)/report-$$id.pdf" $$job || exit 1; \
	done
	@echo
	@echo "Printing change-order documents of the demo (records found in its store):"
	@db="$(DEMO)/company.db"; \
	coid=$$(sqlite3 -batch "$$db" "SELECT h.COID FROM JCCOH h WHERE h.Status = 'Approved' AND EXISTS \
	  (SELECT 1 FROM JCCOD d WHERE d.COID = h.COID) ORDER BY h.COID LIMIT 1;"); \
	codid=$$(sqlite3 -batch "$$db" "SELECT d.CODID FROM JCCOD d JOIN JCCost c ON c.JobID = d.JobID AND \
	  c.EntryMask = d.CostCode WHERE c.CostType = 'S' ORDER BY d.CODID LIMIT 1;"); \
	line=$$(sqlite3 -batch "$$db" "SELECT c.RecordID FROM JCCost c JOIN APVendor v ON v.VendorID = c.VendorNo \
	  WHERE v.VendorName = 'Roofing Co;Acme' AND c.CostType = 'S' ORDER BY c.RecordID LIMIT 1;"); \
	$(BUILD)/src/app/vltjc document "$(DEMO)" owner "$$coid" --detail --user ADM \
	  --pdf "$(DEMO)/owner-change-order.pdf" && \
	$(BUILD)/src/app/vltjc document "$(DEMO)" subcontract "$$codid" --user ADM \
	  --pdf "$(DEMO)/subcontract-change-order.pdf" && \
	$(BUILD)/src/app/vltjc document "$(DEMO)" contract "$$line" --combined --user ADM \
	  --pdf "$(DEMO)/combined-contract.pdf"
	@echo
	@echo "Printing change order 1 through the demo's designed owner change-order form:"
	@$(BUILD)/src/app/vltjc form "$(DEMO)" owner_change_order.form --key 1 \
	  --pdf "$(DEMO)/form-owner-change-order.pdf"
	@echo
	@echo "Printing the demo's universal report packages:"
	@$(BUILD)/src/app/vltjc report "$(DEMO)" --universal 1 && \
	$(BUILD)/src/app/vltjc report "$(DEMO)" --universal 2
	@echo "The reports and documents are the PDF files above, in $(DEMO)/."
	@echo "To work the company's windows in a web browser: $(BUILD)/src/app/vltjc serve $(DEMO)"

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@scripts/fuzz 5

fuzz: setup
	@scripts/fuzz 60

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
