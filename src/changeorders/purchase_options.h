// Purchase options: priced additions kept once for the company and inserted
// into any job. An option is a change-order header of the pseudo job
// "Options" and its lines are change-order detail lines with its COID; the
// windows reach them through the second buffers JCCOHAlias (JCCOH1) and
// JCCODAlias (JCCOD1), so a change order the caller holds stays as it is.
//
// An option line keeps the plain dictionary code in CostCode and the type
// letter (L M S E G B) in CostType; a job's detail lines join the two.
//
//   BrowsePurchaseOptions       "Purchase Options": the options by Option ID.
//                               With GLOBALREQUEST 4 a pick list: "&Select"
//                               leaves the option in the JCCOHAlias buffer and
//                               its COID in DecimalVariable (GLOBALRESPONSE 1);
//                               Close answers cancelled.
//   UpdatePurchaseOption        the option form (GLOBALREQUEST 1, 2, 3 or 6 on
//                               the JCCOHAlias buffer). A new option takes its
//                               COID when the form opens, so lines added before
//                               the first save belong to it; cancelling the new
//                               option removes those lines, and deleting an
//                               option deletes its lines with it.
//   UpdatePurchaseOptionDetail  the form of one line (1, 2, 3 or 6 on the
//                               JCCODAlias buffer, the option's COID in
//                               JCCOH1.COID for a new line). A line needs its
//                               cost type; only a subcontract line names a
//                               vendor.
//   ImportPurchaseOption        "Confirm Insert of Purchase Option": the option
//                               of DecimalVariable into the job in the JCHeader
//                               buffer (purchase_option_insert.h).
//
// Changing options needs the user's right to change jobs, which the forms
// check themselves, since other programs call them directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace vltjc {

inline constexpr std::string_view kOptionsJob = "Options";

void BrowsePurchaseOptions();
void UpdatePurchaseOption();
void UpdatePurchaseOptionDetail();
void ImportPurchaseOption();

// How lists show an option line's code: the trimmed code and the type
// letter, "0100" of type L as "0100L" (11 characters at most).
std::string optionLineCode(std::string_view code, std::string_view type);

// The dictionary description of an option line's code (its first 10
// characters); blank when the dictionary has no such code. Reads through
// the dictionary's second buffer, so the JCCode buffer stays as it is.
std::string optionCodeDescription(std::string_view code);

// The sum of the costs of the option's lines into `total`, read through
// JCCODAlias; the buffer and its current record are as they were afterwards.
// False (total untouched) when the lines cannot be read.
[[nodiscard]] bool optionTotalCost(std::uint32_t coid, vlt::Decimal& total);

// Removes every line of the option, inside the caller's transaction. False
// when one could not be removed (said).
[[nodiscard]] bool removeOptionLines(std::uint32_t coid);

}  // namespace vltjc
