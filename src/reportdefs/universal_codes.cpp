/*
 * Holds the fixed tables of reports and families and turns batch text into pointers to table
 * entries and back. batchReports cuts the text into pairs and looks each up with universalCode;
 * reportCodesText writes the pairs again. The tables last as long as the program, so callers may
 * keep the pointers and compare them by address.
 */
#include "reportdefs/universal_codes.h"

#include <fmt/format.h>

#include <array>

#include "platform/runtime/text.h"

namespace vltjc {

namespace {

// Letters repeat between families: 'A' stands at codes 1, 8 and 28, so a letter means something
// only together with its family. Keep the entries in code order, because UniversalBatchLists fills
// its available list from them without sorting.
constexpr std::array<UniversalCode, 33> kUniversalCodes{{
    {1, "Summary - Costs by Type", 'A'},
    {2, "Summary - Billing & Income", 'B'},
    {3, "Summary - Costs vs. Billing", 'C'},
    {4, "Summary - Comprehensive", 'D'},
    {5, "Summary - Work in Progress", 'E'},
    {6, "Summary - WIP by Manager", 'G'},
    {7, "Summary - Blended Report", 'H'},
    {8, "Analysis - Complete", 'A'},
    {9, "Analysis - Budget Only", 'Q'},
    {10, "Analysis - Cost vs. Budget", 'B'},
    {11, "Analysis - Job Manager", 'C'},
    {12, "Analysis - Purchase Order", 'D'},
    {13, "Analysis - Budget Revision", 'E'},
    {14, "Analysis - Job Position", 'F'},
    {15, "Analysis - Comparison", 'G'},
    {16, "Analysis - Estimated vs. Actual", 'H'},
    {17, "Analysis - Paid vs. Unpaid Invoices", 'I'},
    {18, "Analysis - Cost vs. Revenue", 'J'},
    {19, "Analysis - Job Status Report", 'L'},
    {20, "Analysis - Trade Analysis", 'M'},
    {21, "Analysis - Job Cost Sheet by Code", 'O'},
    {22, "Analysis - Revised Estimates", 'K'},
    {23, "Bonding - Short Format", 'S'},
    {24, "Bonding - Long Format", 'L'},
    {25, "Bonding - Short Modified", 'C'},
    {26, "Detail - Detail Listing", 'D'},
    {27, "Detail - Detail Listing (Summarize Labor)", 'L'},
    {28, "Detail - Detail by Cost Code", 'A'},
    {29, "Detail - Summary Listing", 'S'},
    {30, "A/P History", ' '},
    {31, "A/P Subcontract Status", ' '},
    {32, "A/R History", ' '},
    {33, "A/R Job Status", ' '},
}};

// Two families share the kind "Posted Invoice Analysis"; their tables tell them apart. A prefix
// must be exactly five characters, or universalFamily could not match it.
constexpr std::array<UniversalFamilyInfo, 8> kUniversalFamilies{{
    {UniversalFamily::Summary, "Summa", DefinitionTable::JCLimits, "Summary Report"},
    {UniversalFamily::Analysis, "Analy", DefinitionTable::JCLimits, "Analysis Report"},
    {UniversalFamily::Bonding, "Bondi", DefinitionTable::JCLimits, "Bonding Report"},
    {UniversalFamily::Detail, "Detai", DefinitionTable::JCLimits, "Job Detail Listing"},
    {UniversalFamily::PayablesHistory, "A/P H", DefinitionTable::APLimits, "Posted Invoice Analysis"},
    {UniversalFamily::SubcontractStatus, "A/P S", DefinitionTable::APLimits, "Subcontract Report"},
    {UniversalFamily::ReceivablesHistory, "A/R H", DefinitionTable::ARLIMITS, "Posted Invoice Analysis"},
    {UniversalFamily::ReceivablesJobStatus, "A/R J", DefinitionTable::ARLIMITS, "Job Status Report"},
}};

}  // namespace

std::span<const UniversalCode> universalCodes() { return kUniversalCodes; }

const UniversalCode* universalCode(std::string_view pair) {
  if (pair.size() != 2) return nullptr;
  // Compared as text, not as a number, so "08" matches and "8 " does not.
  for (const UniversalCode& report : kUniversalCodes)
    if (pair == fmt::format("{:02}", report.code)) return &report;
  return nullptr;
}

std::optional<UniversalFamilyInfo> universalFamily(std::string_view name) {
  // A name shorter than five characters is taken whole and matches no family.
  const std::string_view prefix = name.substr(0, 5);
  for (const UniversalFamilyInfo& family : kUniversalFamilies)
    if (prefix == family.prefix) return family;
  return std::nullopt;
}

std::vector<const UniversalCode*> batchReports(std::string_view reportCodes) {
  const std::string codes = vlt::clip(reportCodes);
  std::vector<const UniversalCode*> reports;
  // "0108995" gives 01 and 08; 99 is no code and is skipped, and the single 5 left at the end is
  // not read.
  for (std::size_t at = 0; at + 2 <= codes.size(); at += 2)
    if (const UniversalCode* report = universalCode(std::string_view(codes).substr(at, 2))) reports.push_back(report);
  return reports;
}

std::string reportCodesText(std::span<const UniversalCode* const> reports) {
  std::string codes;
  // The leading zero keeps each code two characters wide; a bare 8 would shift the pairs after it.
  for (const UniversalCode* report : reports) codes += fmt::format("{:02}", report->code);
  return codes;
}

}  // namespace vltjc
