/*
 * Turns a small fixed table into code-link rows for the table of external codes. Each entry is
 * first looked up in the directory's dictionary, and one whose cost code is missing there or is
 * only a heading is left out, so a shorter dictionary gives fewer rows rather than links to
 * nothing.
 */
#include "app/demo/external_codes.h"

#include <algorithm>

#include "budget/external_codes.h"

namespace vltjc::demo {

namespace {

struct DemoExternalCode {
  const char* externalCode;
  const char* costCode;
  const char* percent;
};

// Estimates of demolition and painting run high beside what the company
// spends; the others come in as estimated.
constexpr DemoExternalCode kDemoExternalCodes[] = {
    {"DMO", "024110", "85"},  {"CNC", "033130", "100"}, {"FRM", "061110", "100"}, {"RFG", "075010", "95"},
    {"DRY", "092910", "90"},  {"PNT", "099110", "80"},  {"PLM", "221010", "100"}, {"ELE", "260510", "100"},
};

}  // namespace

std::vector<vlt::tables::JCCodeLinkRecord> externalCodeLinks(const Directory& directory) {
  std::vector<vlt::tables::JCCodeLinkRecord> rows;
  const std::vector<CostCode>& dictionary = directory.costCodes();
  for (const DemoExternalCode& link : kDemoExternalCodes) {
    const bool listed = std::any_of(dictionary.begin(), dictionary.end(), [&](const CostCode& code) {
      return code.code == link.costCode && !code.heading;
    });
    if (!listed) continue;
    vlt::tables::JCCodeLinkRecord row;
    row.Type = kXactimate;
    row.ExternalCode = link.externalCode;
    row.CostCode = link.costCode;
    // The parsed value is taken without a fallback, so a percentage added to the table must be
    // text that Decimal::parse accepts.
    row.Percentage = vlt::Decimal::parse(link.percent).value();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vltjc::demo
