/*
 * Reads and describes the sections of a code listing: workers' compensation, certified payroll,
 * liability and cost codes. The print definition decides which sections are included and what
 * range each covers. sectionRange turns its fields into limits that both the description and the
 * reading use, so the two agree. Reading goes through the tables' shared record buffers, from the
 * range's start in key order until a code passes its end.
 */
#include "reports/listings/code_list_sections.h"

#include <algorithm>
#include <tuple>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::size_t kCodeDescriptionWidth = 35;

std::string trimmedDescription(const std::string& text) {
  // Leading blanks go first, so they do not use up the 35 characters that are kept.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return vlt::clip(text.substr(first, kCodeDescriptionWidth));
}

// Reads `table` by `key` from `from` while its code is not past `to`.
template <class Table, class Key, class Code, class Describe>
std::vector<CodeEntry> codesWithin(Table& table, Key key, const CodeRange& range, Code code, Describe describe) {
  std::vector<CodeEntry> entries;
  if (table.ensureOpen() != 0) return entries;
  table.clear();
  // `code` returns the key field in the table's own buffer. The same field sets the start of the
  // read here and gives the code of each record after next().
  code() = range.from;
  if (table.setFrom(key) != 0) return entries;
  while (table.next() == 0) {
    const std::string id = vlt::clip(code().str());
    // Codes compare as text, not as numbers: with an end of "20", the code "100" is within the
    // range, while "3" and "200" are past it. Stopping at the first code past the end relies on
    // the key giving the codes in that order.
    if (id > range.to) break;
    // `describe` reads the rest of the record from the buffer, so it must run before the next
    // record is read.
    entries.push_back(describe(id));
  }
  return entries;
}

}  // namespace

bool sectionIncluded(CodeSection section, const JCLimitsRecord& definition) {
  switch (section) {
    case CodeSection::WorkersComp: return definition.TYPEL == 1;
    case CodeSection::Certified: return definition.TYPEM == 1;
    case CodeSection::Liability: return definition.TYPES == 1;
    case CodeSection::CostCodes: return definition.TYPEE == 1;
  }
  return false;
}

std::string sectionHeading(CodeSection section) {
  switch (section) {
    case CodeSection::WorkersComp: return "Dictionary of Worker's Compensation Craft Codes";
    case CodeSection::Certified: return "Dictionary of Certified Payroll Craft Codes";
    case CodeSection::Liability: return "Dictionary of Liability Codes";
    case CodeSection::CostCodes: return "Dictionary of Cost Codes";
  }
  return {};
}

CodeRange sectionRange(CodeSection section, const JCLimitsRecord& d) {
  CodeRange range;
  std::size_t width = 10;
  // Each section has its own switch and limits in the definition, and some are kept in fields
  // named for other things: the workers' compensation range is in the job fields and the certified
  // one in the equipment fields.
  switch (section) {
    case CodeSection::WorkersComp:
      range = {d.SELECTEDJOBS == 1, d.JobFrom.str(), d.JobTo.str()};
      break;
    case CodeSection::Certified:
      range = {d.SELECTEDEQUIPMENT == 1, d.EQFROM.str(), d.EQTO.str()};
      break;
    case CodeSection::Liability:
      range = {d.SELECTEDACCOUNTS == 1, d.AccountFrom.str(), d.AccountTo.str()};
      width = 12;
      break;
    case CodeSection::CostCodes:
      range = {d.SELECTEDCOSTCODES == 1, d.CostCodeFrom.str(), d.CostCodeTo.str()};
      break;
  }
  range.from = vlt::clip(range.from);
  range.to = vlt::clip(range.to);
  // With the selection off, the limits entered are ignored and the section runs from "0" to ten
  // Zs. With it on, a blank end means no upper limit and is filled with Zs to the section's width,
  // 12 for liability codes and 10 for the others; a blank start stays blank.
  if (!range.on) {
    range.from = "0";
    range.to = std::string(10, 'Z');
  } else if (range.to.empty()) {
    range.to = std::string(width, 'Z');
  }
  return range;
}

std::vector<std::string> describeCodeSection(CodeSection section, const JCLimitsRecord& d) {
  std::vector<std::string> lines;
  if (section == CodeSection::CostCodes) {
    lines.emplace_back("Job Costing > Cost Codes > Print Code Listing");
    lines.push_back("Report Title: " + vlt::clip(d.ReportTitle.str()));
  }
  if (const CodeRange range = sectionRange(section, d); range.on) {
    const char* text = section == CodeSection::WorkersComp ? "Worker's Comp Codes: "
                       : section == CodeSection::Certified ? "Certified Craft Codes: "
                       : section == CodeSection::Liability ? "Liability Codes: "
                                                           : "Cost Codes: ";
    lines.push_back(text + range.from + " to " + range.to);
  }
  if (section == CodeSection::CostCodes)
    lines.emplace_back(d.DETAILSUMMARY.str() == "S" ? "Short List Format" : "Comprehensive List Format");
  if (d.PRINTORDER == 'N') lines.emplace_back("Sort by Code");
  if (d.PRINTORDER == 'G') lines.emplace_back("Sort by Description");
  // The lines come out in alphabetical order, whatever the order they were added in:
  // "Comprehensive List Format" stands before "Cost Codes: ", and "Job Costing" before "Report
  // Title: ".
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<CodeEntry> readCodeSection(CodeSection section, const JCLimitsRecord& definition) {
  const CodeRange range = sectionRange(section, definition);
  std::vector<CodeEntry> entries;
  switch (section) {
    case CodeSection::WorkersComp:
      entries = codesWithin(PRWC, PRWC.KEYWCID, range, []() -> auto& { return PRW.WCID; },
                            [](const std::string& id) { return CodeEntry{id, trimmedDescription(PRW.Description.str())}; });
      break;
    case CodeSection::Certified:
      entries = codesWithin(PRCERT, PRCERT.KEYCERTIFIEDID, range, []() -> auto& { return PRC.CertifiedID; },
                            [](const std::string& id) { return CodeEntry{id, trimmedDescription(PRC.Description.str())}; });
      break;
    case CodeSection::Liability:
      entries = codesWithin(PRLIAB, PRLIAB.KEYLBID, range, []() -> auto& { return PRLB.LBID; },
                            [](const std::string& id) { return CodeEntry{id, trimmedDescription(PRLB.Description.str())}; });
      break;
    case CodeSection::CostCodes:
      entries = codesWithin(JCCode, JCCode.KEYCOSTCODE, range, []() -> auto& { return JCD.CostCode; },
                            [](const std::string& id) {
                              // Only cost codes set the third value, which marks a heading; the
                              // other sections leave it at its default.
                              return CodeEntry{id, trimmedDescription(JCD.Description.str()), JCD.Heading == 1};
                            });
      break;
  }
  // Any other print order keeps the order in which the key gave the codes.
  if (definition.PRINTORDER == 'G')
    std::stable_sort(entries.begin(), entries.end(), [](const CodeEntry& a, const CodeEntry& b) {
      // Compares the descriptions as trimmed and cut, so leading blanks in the stored text do not
      // affect the order. Equal descriptions fall back to the code.
      return std::tie(a.description, a.code) < std::tie(b.description, b.code);
    });
  return entries;
}

}  // namespace vltjc
