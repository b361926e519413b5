/*
 * Keeps one constant table that ties each format letter to its button text, report procedure and
 * server, and answers lookups on it. One function hands out a view of the table, another scans it
 * for a letter, and serverRuns builds on that scan. The table is constexpr, so the views and
 * pointers handed out stay valid for as long as the program runs.
 */
#include "reportdefs/analysis_formats.h"

#include <algorithm>
#include <array>

namespace vltjc {

namespace {

constexpr AnalysisServer kFirst = AnalysisServer::First;
constexpr AnalysisServer kSecond = AnalysisServer::Second;

// The size is part of the type: an extra row does not compile unless it is raised, and a missing
// row would leave a last entry with letter 0, which a lookup of letter 0 would then find.
constexpr std::array<AnalysisFormat, 20> kFormats{{
    {'A', "Complete", "PrintComplete", kFirst},
    {'B', "Cost vs. Budget", "PrintCostvsBudget", kFirst},
    {'C', "Job Manager", "PrintJobManager", kFirst},
    {'D', "Purchase Order", "PrintPurchaseOrderReview", kFirst},
    {'d', "PO w/Quantities", "PrintPurchaseOrderReviewQuantities", kFirst},
    {'E', "Budget Revision", "PrintBudgetRevision", kFirst},
    {'F', "Job Position", "PrintJobPositionReport", kSecond},
    {'G', "Comparison", "PrintComparisonJCAnal", kSecond},
    {'H', "Estimated vs. Actual", "PrintEstvsActJCAnal", kSecond},
    {'I', "Paid vs Unpaid Invoices", "PrintPaidvsUnpaidInvoices", kSecond},
    {'J', "Cost vs. Revenue", "PrintRevenueAnalysis", kSecond},
    {'K', "Revised Estimates", "PrintRevisedEst", kSecond},
    {'L', "Job Status Report", "PrintJobStatus", kSecond},
    {'M', "Trade Analysis", "PrintTradeAnalysis", kSecond},
    {'N', "Job Cost Sheet (A/P Costs)", "PrintJobCostSheetAP", kSecond},
    {'O', "Job Cost Sheet by Code", "PrintJobCostSheet", kSecond},
    {'P', "Custom Job Cost Report", "PrintCustomJobCostReport", kFirst},
    {'Q', "Budget Only", "PrintBudget", kFirst},
    {'R', "Cost Code List Only", "PrintCodesOnly", kFirst},
    {'U', "User Defined", "PrintUserDefinedAnalysis", kFirst},
}};

}  // namespace

std::span<const AnalysisFormat> analysisFormats() { return kFormats; }

const AnalysisFormat* analysisFormat(char letter) {
  const auto found =
      std::find_if(kFormats.begin(), kFormats.end(), [letter](const AnalysisFormat& f) { return f.letter == letter; });
  return found == kFormats.end() ? nullptr : &*found;
}

bool serverRuns(AnalysisServer server, char letter) {
  const AnalysisFormat* format = analysisFormat(letter);
  if (!format) return false;
  // "P" is stored under the first server but passes for either: (Second, 'P') gives true while
  // (Second, 'A') gives false.
  return format->server == server || letter == 'P';
}

}  // namespace vltjc
