// What a budget line takes from the dictionary and the company when its cost
// code or cost type is chosen, and the records that name a line by its
// identity.
//
// Defaults of a code: per type (L M S E G B) the dictionary's control account,
// or the company's default of that type when the dictionary's is blank or
// the code has no row, with the department put in by the budget-line form's
// rule (budget_line.h); accounts keep the field's 12 characters. Burden
// percents (the dictionary's REALs taken to 2 places, halves away from zero)
// and unit burdens per type L M S E G, from the row or else the company; the
// craft codes and the material unit from the row, blank without one.
//
// A new dictionary row starts from the company's defaults: its six control
// accounts, five burden percents and five unit burdens.
//
// Type choice: the unit name and unit cost a line takes (L and E "Hours" at
// the average labour or equipment rate, the others the dictionary's material
// unit and unit cost), its account slot, and its burdens (none for B).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

inline constexpr std::string_view kCostTypeLetters = "LMSEGB";

// The type's place in kCostTypeLetters, or nothing for another letter.
std::optional<std::size_t> costTypeIndex(std::string_view letter);

// A dictionary burden percent (a REAL) as a line holds it: 2 places, halves
// away from zero; 0 for one the line's field cannot hold.
vlt::Decimal lineBurdenPercent(double percent);

struct BudgetLineDefaults {
  std::array<std::string, 6> accounts;       // L M S E G B
  std::array<vlt::Decimal, 5> percents;      // L M S E G
  std::array<vlt::Decimal, 5> unitBurdens;   // L M S E G
  std::string workersComp, certifiedCraft, liability, materialUnit;
};

// The defaults of `code` with `department` (blank or "None": none), read
// from the dictionary and the company record. Leaves the JCCode buffer
// holding the code's row, or cleared when it has none.
BudgetLineDefaults loadBudgetDefaults(std::string_view code, std::string_view department);

// Fills a new dictionary row's accounts and burdens from the company.
void primeNewCostCode(vlt::tables::JCCodeRecord& code, const vlt::tables::SystemsRecord& company);

// Puts the type's defaults into the line (type letter set already): unit
// name and cost from the dictionary row in the JCCode buffer (cleared: none),
// account, burdens, and for L the three craft codes.
void applyCostTypeDefaults(vlt::tables::JCCostRecord& line, const BudgetLineDefaults& defaults);

// Asks whether the job's department (in the JCHeader buffer) goes into the
// default accounts of the lines about to be entered, and leaves the answer
// in MOD:JobDepartment: the department, or "None". A job without a
// department of its own ("CON" or blank) is not asked about.
void askJobDepartmentForLines();

// Something besides the line's own notes and phase link names it by its
// identity: a ledger line (subsidiary code), a change-order detail line, a
// piecework rate or a schedule-activity link. Its identity must then stay.
bool budgetLineIdentityInUse(const vlt::tables::JCCostRecord& line);

}  // namespace vltjc
