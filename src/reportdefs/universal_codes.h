// The reports a universal definition ("Universal Job Report", an APLimits
// row) can hold in its batch, and the batch field's text.
//
// Each report has a two-digit code ("01" to "33") and the name the universal
// form lists it under. The first five characters of the name decide its
// family: which kind of short-lived definition the run builds for it, in
// which table, and which server prints it; the letter tells the report apart
// within its family (payables and receivables reports have none).
//
// The batch (APL.REPORTCODES) holds the codes one after another in print
// order. Reading it takes the right-trimmed text two characters at a time
// from its start while a whole pair remains; a pair that is no code is
// skipped, so a code counts only where it starts at an odd position.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vltjc {

inline constexpr std::string_view kUniversalJobReport = "Universal Job Report";

enum class UniversalFamily {
  Summary,
  Analysis,
  Bonding,
  Detail,
  PayablesHistory,
  SubcontractStatus,
  ReceivablesHistory,
  ReceivablesJobStatus,
};

enum class DefinitionTable { JCLimits, APLimits, ARLIMITS };

struct UniversalFamilyInfo {
  UniversalFamily family;
  std::string_view prefix;  // the first five characters of its reports' names
  DefinitionTable table;    // where its short-lived definitions go
  std::string_view kind;    // their kind text (REPORT)
};

struct UniversalCode {
  int code;               // 1 to 33
  std::string_view name;  // as the universal form lists it
  char letter;            // the report's letter in its family; ' ' for none
};

std::span<const UniversalCode> universalCodes();

// The report of a two-character code ("08"); nullptr when it is none.
const UniversalCode* universalCode(std::string_view pair);

// The family of a report name, by its first five characters; none when no
// family has them.
std::optional<UniversalFamilyInfo> universalFamily(std::string_view name);

// The reports of a batch field, in print order.
std::vector<const UniversalCode*> batchReports(std::string_view reportCodes);

// The batch field for these reports, in this order.
std::string reportCodesText(std::span<const UniversalCode* const> reports);

}  // namespace vltjc
