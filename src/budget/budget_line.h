// The rules every writer of a budget line (JCCost) keeps: its identity, its
// amount rules, the department digits of its control account, the audit
// texts of its changes and when it may be deleted.
//
// Identity: RecordID is job (10), code (10), type (1) and group (3), each at
// full width, 24 characters; the ledger's job-cost lines carry it as their
// subsidiary code. EntryMask is the same trimmed, as users type it: trimmed
// code, type, trimmed group, cut to 14.
//
// Amounts: the unit cost is the current budget over the current units, to 4
// places, 0 without units. An entered unit cost gives each budget whose units
// are not 0 its units times the cost, to 2 places; a budget without units
// stays as it is.
//
// Department digits: the company's account has three segments
// (SYS.AccountDigits1-3); SYS.AccountFormat says whether the second (2) or
// the third (3) holds the department. Three writers put a department into a
// default account, each by its own rule:
//   BudgetForm     the budget-line form and quick entry, with the module's
//                  JobDepartment: blank or "None" inserts nothing; the
//                  department goes in trimmed, so one of another width than
//                  the segment changes the account's length.
//   Import         the estimate and takeoff imports, with the job's
//                  department ("CON" counts like any other): padded with
//                  blanks or cut to the segment's width.
//   ForcedDefaults forced dictionary defaults, with the job's department:
//                  padded or cut to the segment's width, as the imports do.
// Without departments in use, with a blank department, or with an account
// format other than 2 or 3 the account stays as it is. The result keeps the
// field's 12 characters.
//
// Audit texts (area "JC Job Setup", written through audit_log.h): amounts by
// the picture @n-19.2 trimmed, vendor numbers by @n_7, dates by @d1; the
// table keeps 100 characters of each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

// Sets RecordID and EntryMask from the buffer's job, code, type and group.
void ComposeBudgetLineIDs(vlt::tables::JCCostRecord& line);
void ComposeBudgetLineIDs();  // the thread's JCCost buffer

// UnitCost from the current budget and units.
void UnitCostFromBudget(vlt::tables::JCCostRecord& line);
// The two budgets from UnitCost and their units.
void BudgetsFromUnitCost(vlt::tables::JCCostRecord& line);

enum class DepartmentDigits { BudgetForm, Import, ForcedDefaults };

// The account to store for `account` with `department` put in by the
// writer's rule, under the company's settings.
std::string departmentAccount(std::string_view account, std::string_view department, DepartmentDigits rule,
                              const vlt::tables::SystemsRecord& company);

// "Added Budget: Job " ... for a new line of `job`.
std::string addedBudgetLineText(const std::string& job, const vlt::tables::JCCostRecord& line);
// "Imported Budget: Job " ... for a line an estimate import added.
std::string importedBudgetLineText(const std::string& job, const vlt::tables::JCCostRecord& line);
// One text per changed field, in the fixed order, `before` being the line as
// the form found it when it opened.
std::vector<std::string> changedBudgetLineTexts(const std::string& job, const vlt::tables::JCCostRecord& before,
                                                const vlt::tables::JCCostRecord& after);

// The owner ID under which a line's notes are kept (NOTE.EntityID, table
// "JCCost"): the trimmed job, then the entry mask, in the field's 20
// characters. The notes window and every clean-up use this one text, so a
// note is always found again by the code that removes it.
std::string budgetLineNoteOwner(std::string_view job, std::string_view entryMask);

// A line may leave the budget only while no cost and no units have been
// posted to it; the job form's budget list refuses the others.
bool budgetLineMayBeDeleted(const vlt::tables::JCCostRecord& line);

}  // namespace vltjc
