// A job's budget and contract from a takeoff (platform/kits/takeoff).
//
// LoadTakeoffItems turns a takeoff job's item tree into the window's rows:
// level-1 items by name only; items of levels 2 to 4 with their figures,
// their names indented by 4, 8 or 12 blanks; an item of level 2 to 4 whose
// name starts with "SECTION" (the first seven characters, in any case) is
// left out together with everything below it. Figures: the cost type's first
// letter in capitals, O read as G and anything but L, M, S, E and G
// (burden B and blank included) as M; the cost code in capitals without
// leading blanks, cut to COSTCODELEN or padded in front with "0" to it, the
// type letter after it (blank without a code); quantity to 2 places, cost
// each to 4, budget total = quantity x cost each to 2, markup, price each and
// price total to 2. The totals are those of levels 2 to 4.
//
// ImportTakeoffBudget merges the rows with a code and a quantity or budget
// total per code and type into the budget lines of the job in the JCHeader
// buffer, and moves the job's contract by the price total of all rows:
//   rule A  original and current contract + P, existing lines + amount
//   rule C  current contract = P, existing lines' current budget and units =
//   rule O  original contract = P, existing lines' original figures =
//   rule B  both = P, existing lines' original and current figures =
// The lines are written as every import writes them (imported_budget_line.h):
// a new line takes the dictionary's defaults (or the company's, for a code
// the dictionary lacks) with the job's department digits, the summed
// quantity and amount and the unit cost between them.
//
// Everything is one transaction over the budget lines, the job record and
// its audit rows: without a transaction within 5 seconds nothing starts; a
// write that fails, a figure too large for its field, or a commit that fails
// rolls the whole import back and says so. When rows had amounts but no
// code, or codes the dictionary lacks, the user finishes (commit) or cancels
// (roll back; the job keeps its contract) the import.
#pragma once

#include <string>
#include <string_view>

#include "platform/kits/takeoff/takeoff_source.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/result.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct TakeoffItemRow {
  vlt::Text<100> EQNAME;  // indented by level
  vlt::Text<14> EQCOSTCODE;
  vlt::Decimal EQQUANTITY;       // 2 places
  vlt::Decimal EQCOSTEACH;       // 4 places
  vlt::Decimal EQBUDGETTOTAL;    // 2 places
  vlt::Decimal EQMARKUPPERCENT;  // 2 places
  vlt::Decimal EQPRICEEACH;      // 2 places
  vlt::Decimal EQPRICETOTAL;     // 2 places
  vlt::Text<100> EQDESC;
  vlt::Text<1> EQCOSTTYPE;
  int Level = 1;
};

struct TakeoffItems {
  vlt::Queue<TakeoffItemRow> TakeoffItemQ;
  vlt::Decimal BudgetTotal;
  vlt::Decimal PriceTotal;
};

// The type letter a takeoff's cost-type text stands for.
char takeoffCostType(std::string_view text);
// The budget-line code and type of a takeoff's cost-code text; blank for none.
std::string takeoffCostCode(std::string_view text, char type, int codeLength);

// The rows of one takeoff job; an error names what could not be read.
vlt::Result<TakeoffItems> LoadTakeoffItems(const vlt::takeoff::TakeoffSource& source,
                                           const vlt::takeoff::TakeoffJob& job, int codeLength);

enum class TakeoffImportEnd { NothingToImport, NotStarted, Failed, Cancelled, Imported };

// Imports the rows into the job in the JCHeader buffer by `rule` (A, C, O or
// B), asking and telling the user as it goes. The stored job is written
// through JCHEADERALIAS: the buffer stays the caller's record (and its hold
// the caller's), on Imported with the contract as written; otherwise it is
// as it was.
TakeoffImportEnd ImportTakeoffBudget(const TakeoffItems& items, char rule);

}  // namespace vltjc
