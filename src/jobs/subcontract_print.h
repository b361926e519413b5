// Print Subcontract on the job form's Budget tab: the subcontract form of
// the highlighted "S" budget line (in the JCCost buffer), alone or combined
// with the vendor's other subcontract lines of the job, through the
// company's form engine: "Draftwell" (the report-builder form
// PrintSubcontractDW, its template path split into search path and file
// name) or "Standard" (PrintChangeOrder with JobField "Contract").
//
// Nothing is stored: the job being edited stays as the form holds it, and
// its record buffer is put back after the print, which may have used it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/decimal.h"

namespace vltjc {

struct TemplatePath {
  std::string searchPath;
  std::string fileName;
};
// Split at the last "\" or "/"; with neither the whole path is the file name.
TemplatePath splitTemplatePath(const std::string& path);

// The job's budget lines of one vendor, as the print questions list them:
// how many, the total of their current budgets, and "|(mask) description"
// for each (at most 1000 characters).
struct VendorLines {
  int count = 0;
  vlt::Decimal total;
  std::string listed;
};
VendorLines vendorLinesOf(const std::string& job, std::uint32_t vendor);

void printSubcontract();

}  // namespace vltjc
