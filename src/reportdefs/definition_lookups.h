// The checks of a definition form's code fields as the user leaves them:
// a value its table does not hold opens that table's list to choose from.
//
//   - A job field also takes the beginning of a job name: one active open
//     job of that name fills in its ID, several are offered by
//     SelectJobByName, none leaves the typed text and opens the job list.
//   - A customer, cost code, ledger account, fiscal period or department
//     that does not exist opens the customer list, the cost-code dictionary,
//     the chart of accounts, the list of periods or of departments (a department number is the department's ID
//     written as a plain number).
// Each returns false when the user cancelled the choice: the form keeps the
// cursor in the field. A blank field (0 for numbers) is not checked.
//
// The look-up buttons themselves (lookUpJob, lookUpCustomer, ...) open the
// list on the field's value and take the row chosen; false when cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/columns.h"
#include "platform/runtime/text.h"

namespace vltjc {

bool jobAccepted(vlt::Text<10>& value);
bool customerAccepted(std::uint32_t& value);
// Cost codes in fields of 10 and of 12 characters (the trade-analysis range).
template <std::size_t N>
bool costCodeAccepted(vlt::Text<N>& value);
bool accountAccepted(vlt::Text<12>& value);
bool equipmentAccepted(vlt::Text<10>& value);
bool periodAccepted(vlt::data::DECIMAL<5, 0>& value);
bool departmentAccepted(vlt::data::DECIMAL<7, 0>& value);

// The payroll library's craft codes: general liability (PRLIAB), workers'
// compensation (PRWC) and certified payroll (PRCERT). A code is its first 8
// characters: a longer field is looked up by them, and a code chosen is
// stored as its 8 characters.
enum class CraftCodes { Liability, WorkersComp, Certified };
template <std::size_t N>
bool craftCodeAccepted(CraftCodes codes, vlt::Text<N>& value);
template <std::size_t N>
bool lookUpCraftCode(CraftCodes codes, vlt::Text<N>& value);
// The description a form shows beside a code (30 characters); blank for a
// blank code or one its table does not hold.
std::string craftCodeDescription(CraftCodes codes, std::string_view code);
std::string costCodeDescription(std::string_view code);

bool lookUpJob(vlt::Text<10>& value);
bool lookUpCustomer(std::uint32_t& value);
template <std::size_t N>
bool lookUpCostCode(vlt::Text<N>& value);
bool lookUpAccount(vlt::Text<12>& value);
// The code listing's cost codes, checked in and picked from the second
// dictionary buffer (BrowseJCCodeAlias), which offers heading codes too:
// a listing may start or end its range at a heading.
bool lookUpAliasCostCode(vlt::Text<10>& value);
bool aliasCostCodeAccepted(vlt::Text<10>& value);
bool lookUpEquipment(vlt::Text<10>& value);
bool lookUpPeriod(vlt::data::DECIMAL<5, 0>& value);
// A department chosen whose ID is no number stores 0.
bool lookUpDepartment(vlt::data::DECIMAL<7, 0>& value);

}  // namespace vltjc
