// External estimating codes: the equivalency table (JCCodeLink) that maps an
// outside estimating program's item codes onto cost codes of the dictionary,
// each with an adjustment percent (the share of the estimated amount that
// becomes the budget). An estimate import elsewhere reads the map; this
// module only keeps it.
//
//   EditEquivalencyTable  "External Program Equivalency Table": the dictionary
//                         beside the external codes attached to the
//                         highlighted cost code; Attach, Detach and the
//                         matching pass. Opening it (and choosing
//                         "Xactimate") seeds the program's 113 codes.
//   BrowseJCDLink         "External Cost Codes": every external code with a
//                         tag column; the tagged set becomes the attachments
//                         of the session's cost code when the list closes.
//   UpdateJCDLink         "Form JCCodeLink": one external code, with the
//                         percent-to-markup conversion.
//
// Every process that writes several rows (seeding, matching, the closing
// rewrite) holds one transaction over JCCodeLink: when that cannot start
// within 5 seconds it says so and writes nothing, since rows written one by
// one could stop half-way. A row that cannot be written is reported and the
// others still go.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"
#include "platform/ui/tags.h"

namespace vltjc {

// The module's variables, kept per user session: the program the windows
// work on and the cost code whose external codes the list attaches.
struct ExternalCodesModule {
  vlt::Text<20> ExternalProgram;
  vlt::Text<10> CostCode;
};

ExternalCodesModule& externalCodesModule();

inline constexpr const char* kXactimate = "Xactimate";
// The program's category codes, seeded in this order.
extern const std::array<const char*, 113> kXactimateCodes;

struct ExternalCodesRun {
  bool started = false;  // false: the transaction could not start, nothing written
  bool committed = false;
  int written = 0;
  int failed = 0;
};

// Creates every seeded code of the program that the table lacks, unattached
// with percent 0; rows already there stay as they are. Only "Xactimate" has
// seeded codes.
ExternalCodesRun seedExternalCodes(const std::string& program);
// Pass one attaches every unattached external code (of any program) whose
// first 10 characters are a dictionary code to that code; pass two gives
// each dictionary code without an external code one of `program` named
// after the code itself.
ExternalCodesRun matchExternalCodes(const std::string& program);
// The cost code's attachments become exactly the tagged rows: its rows are
// detached, then each tagged row is attached to it. A tagged row deleted in
// the meantime is skipped.
ExternalCodesRun rewriteAttachments(const std::string& costCode, const vlt::ui::Tags& tagged);

// The markup that an adjustment percent amounts to (75 -> 33.33...); none for
// a percent of 0, which no markup gives.
std::optional<vlt::Decimal> markupForPercent(const vlt::Decimal& percent);
// The adjustment percent of a markup, at 2 places (25 -> 80.00); none for a
// markup of -100 or less, which no percent gives, or when the percent would
// not fit the table's 999.99.
std::optional<vlt::Decimal> percentForMarkup(const vlt::Decimal& markup);

void EditEquivalencyTable();
void BrowseJCDLink();
void UpdateJCDLink();

}  // namespace vltjc
