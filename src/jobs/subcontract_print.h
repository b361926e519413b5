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

#include <string>

namespace vltjc {

struct TemplatePath {
  std::string searchPath;
  std::string fileName;
};
// Split at the last "\" or "/"; with neither the whole path is the file name.
TemplatePath splitTemplatePath(const std::string& path);

void printSubcontract();

}  // namespace vltjc
