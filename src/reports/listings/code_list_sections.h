// What the four sections of the code listing ("Code Listing" definitions)
// read: the workers' compensation craft codes (PRWC), the certified payroll
// craft codes (PRCERT), the general liability craft codes (PRLIAB) and the
// job cost codes (JCCode), each included by its own switch, each with its
// own code range, heading and description.
//
// A range switched off takes the codes from "0" to "ZZZZZZZZZZ" (a code
// sorting before "0" is not listed); one switched on with a blank "to" runs
// to the end of the table, and its description line shows the "Z" bound it
// was given. The codes are read in key order while they are not greater
// than the bound.
//
// A section's description lines: the cost codes' begin with the menu path
// and the title; each section has its range line when its range is on; the
// cost codes say their format; each says its order. The lines are sorted
// alphabetically, as the footer shows them.
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

enum class CodeSection { WorkersComp, Certified, Liability, CostCodes };

inline constexpr CodeSection kCodeSections[] = {CodeSection::WorkersComp, CodeSection::Certified,
                                                CodeSection::Liability, CodeSection::CostCodes};

struct CodeEntry {
  std::string code;
  std::string description;  // leading blanks removed, cut to 35 characters
  bool heading = false;     // a heading cost code, printed bold
};

struct CodeRange {
  bool on = false;
  std::string from;
  std::string to;
};

bool sectionIncluded(CodeSection section, const vlt::tables::JCLimitsRecord& definition);
std::string sectionHeading(CodeSection section);
CodeRange sectionRange(CodeSection section, const vlt::tables::JCLimitsRecord& definition);
std::vector<std::string> describeCodeSection(CodeSection section, const vlt::tables::JCLimitsRecord& definition);

// The section's codes within its range, ordered by code or, with Print
// Order "G", by description (codes of equal descriptions by code).
std::vector<CodeEntry> readCodeSection(CodeSection section, const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
