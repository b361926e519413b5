/*
 * Turns a takeoff tree into budget lines and contract amounts for the job in JCH. LoadTakeoffItems
 * flattens the tree into rows, with a TakeoffRowBuilder walking what lies below each heading, and
 * adds up the totals. ImportTakeoffBudget then merges the rows by cost code and type and writes
 * the lines, the stored job and the audit entries in one transaction. The caller's JCH buffer gets
 * the new amounts after the commit.
 */
#include "budget/takeoff_import.h"

#include <chrono>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "budget/imported_budget_line.h"
#include "frame/frame.h"
#include "jobs/audit_log.h"
#include "platform/data/kept_buffer.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace takeoff = vlt::takeoff;

namespace {

constexpr std::chrono::seconds kTakeoffImportWait{5};
// Counts the indentation too: an item on level 2 has four leading blanks, which leaves 46
// characters for its name.
constexpr std::size_t kTakeoffDescriptionLength = 50;
// The walk starts at level 2, just below the headings, so levels 2, 3 and 4 are read and deeper
// items are left out.
constexpr int kTakeoffDeepestLevel = 4;

std::string takeoffUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string takeoffLeftTrimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// Gives zero for a blank property and an error for text that does not parse, so one bad figure
// ends the load instead of counting as zero.
vlt::Result<vlt::Decimal> takeoffFigure(const takeoff::TakeoffItem& item, std::string_view property, int places) {
  const std::string text = item.property(property);
  if (clip(text).empty()) return vlt::Decimal::fromUnits(0, places);
  auto value = vlt::Decimal::parse(text);
  if (!value)
    return vlt::Error{"The item \"" + item.name + "\" has the " + std::string(property) + " \"" + text +
                      "\", which is not a number."};
  return value.value().round(places);
}

class TakeoffRowBuilder {
 public:
  TakeoffRowBuilder(TakeoffItems& items, int codeLength) : items_(items), codeLength_(codeLength) {}

  // The item and, unless it is a section, everything below it.
  vlt::Result<void> visit(const takeoff::TakeoffItem& item, int level) {
    if (takeoffUpper(item.name).starts_with("SECTION")) return {};
    TakeoffItemRow row;
    row.Level = level;
    // Level 2 gives 4 blanks, level 3 gives 8 and level 4 gives 12. The level must be at least 1,
    // or the cast would turn a negative number into a huge length.
    row.EQNAME = std::string(static_cast<std::size_t>(4 * (level - 1)), ' ') + item.name;
    const char type = takeoffCostType(item.property("Cost Type"));
    row.EQCOSTTYPE = std::string(1, type);
    row.EQCOSTCODE = takeoffCostCode(item.property("Cost Code"), type, codeLength_);
    struct Figure {
      std::string_view property;
      int places;
      vlt::Decimal* into;
    };
    // Each entry points into row, so the loop has to finish before row is moved into the queue.
    for (const Figure& figure : {Figure{"Qty", 2, &row.EQQUANTITY}, Figure{"Cost Each", 4, &row.EQCOSTEACH},
                                 Figure{"Markup %", 2, &row.EQMARKUPPERCENT}, Figure{"Price Each", 2, &row.EQPRICEEACH},
                                 Figure{"Price Total", 2, &row.EQPRICETOTAL}}) {
      auto value = takeoffFigure(item, figure.property, figure.places);
      if (!value) return value.error();
      *figure.into = value.value();
    }
    // Works from the figures as already rounded: 2.50 at 1.2345 is 3.08625, stored as 3.09.
    // BudgetTotal adds these rounded amounts, so it agrees with the rows.
    row.EQBUDGETTOTAL = (row.EQQUANTITY * row.EQCOSTEACH).round(2);
    row.EQDESC = item.property("Description");
    items_.BudgetTotal += row.EQBUDGETTOTAL;
    items_.PriceTotal += row.EQPRICETOTAL;
    items_.TakeoffItemQ.append(std::move(row));
    if (level < kTakeoffDeepestLevel)
      for (const takeoff::TakeoffItem& child : item.children)
        if (auto visited = visit(child, level + 1); !visited) return visited;
    return {};
  }

 private:
  TakeoffItems& items_;
  int codeLength_;
};

// One budget line's worth of the takeoff.
struct TakeoffCode {
  std::string description;  // the first item's name, indentation kept
  vlt::Decimal quantity = vlt::Decimal::fromUnits(0, 2);
  vlt::Decimal amount = vlt::Decimal::fromUnits(0, 2);
};

// Codes here still carry the type letter, so "0100L" and "0100M" become two budget lines.
struct TakeoffMerge {
  std::vector<std::pair<std::string, TakeoffCode>> codes;  // TakeoffCodeQ, in first-seen order
  std::vector<std::string> noCode;                          // NoCodeQ
  std::vector<std::pair<std::string, std::string>> unknown;  // UnknownCodeQ: code and type, name
};

bool takeoffCodeKnown(const std::string& code) {
  JCCode.clear();
  JCD.CostCode = code;
  return JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0;
}

// A row without a code is reported in noCode if it has a quantity or an amount, and is otherwise
// passed over. A row with a code adds its figures to that code's entry, even when the dictionary
// lacks the code.
TakeoffMerge takeoffMerge(const TakeoffItems& items, std::size_t codeLength) {
  TakeoffMerge merge;
  // Maps each code to its index in merge.codes. The vector keeps the first-seen order that the map
  // would lose, and an index stays good when the vector grows.
  std::map<std::string, std::size_t> at;
  for (const TakeoffItemRow& row : items.TakeoffItemQ) {
    const std::string code = clip(row.EQCOSTCODE.str());
    const bool counts = !row.EQQUANTITY.isZero() || !row.EQBUDGETTOTAL.isZero();
    const std::string name = takeoffLeftTrimmed(clip(row.EQNAME.str()));
    if (code.empty()) {
      if (counts) merge.noCode.push_back(name);
      continue;
    }
    if (!takeoffCodeKnown(code.substr(0, codeLength))) merge.unknown.emplace_back(code, name);
    if (!counts) continue;
    auto [found, added] = at.try_emplace(code, merge.codes.size());
    if (added) {
      TakeoffCode entry;
      entry.description = row.EQNAME.str().substr(0, kTakeoffDescriptionLength);
      merge.codes.emplace_back(code, std::move(entry));
    }
    TakeoffCode& entry = merge.codes[found->second].second;
    entry.quantity += row.EQQUANTITY;
    entry.amount += row.EQBUDGETTOTAL;
  }
  return merge;
}

bool takeoffFits(const vlt::Decimal& value) { return vlt::DecimalField<15, 2>::fits(value); }

// One merged code of the takeoff as the import writes it: the code and the
// type letter after it apart.
ImportedBudget takeoffBudget(const std::string& codeAndType, const TakeoffCode& row, std::size_t codeLength) {
  ImportedBudget budget;
  // Taking at most size() - 1 characters leaves one for the type: "0100L" with length 4 splits
  // into "0100" and "L". The string must not be empty, which takeoffMerge ensures by passing over
  // blank codes.
  budget.code = codeAndType.substr(0, std::min(codeLength, codeAndType.size() - 1));
  budget.type = codeAndType.substr(budget.code.size(), 1);
  budget.quantity = row.quantity;
  budget.amount = row.amount;
  budget.description = row.description;
  return budget;
}

// The job's contract amounts (original, current) moved by the rule with the
// price total.
std::pair<vlt::Decimal, vlt::Decimal> takeoffContract(const JCHeaderRecord& job, char rule, const vlt::Decimal& price) {
  const vlt::Decimal original = job.OriginalContract.value(), current = job.CurrentContract.value();
  switch (rule) {
    case 'A':
      return {original + price, current + price};
    case 'C':
      return {original, price};
    case 'O':
      return {price, current};
    default:  // B
      return {price, price};
  }
}

std::string takeoffIssues(const TakeoffMerge& merge) {
  std::string text = "Budget figures have been imported; however, |some issues were experienced.||";
  if (!merge.noCode.empty()) {
    text += "The following line items have amounts but are|missing cost codes:|";
    for (const std::string& name : merge.noCode) text += "   " + clip(name) + "|";
    text += "|";
  }
  if (!merge.unknown.empty()) {
    text +=
        "The following line items have cost codes that|were not found in the cost code dictionary. |"
        "Budgets were still created for these items, |but it is worth noting that these do not appear|"
        "in the dictionary:|   Cost Code     Description|";
    for (const auto& [code, name] : merge.unknown) text += "   " + clip(code) + "   " + clip(name) + "|";
    text += "|";
  }
  return text + "Do you want to finish this import or cancel?";
}

void takeoffFailed(const std::string& what) {
  ui::Message(what + "||The import was rolled back: the job's budget and contract are as they were.",
              "Import Failed", ui::Icon::Exclamation);
}

}  // namespace

// Looks at the first character alone: "labor" gives L, "Other" gives G, and a blank or unlisted
// text gives M. The result is never a blank, so clipping a finished code cannot lose its type.
char takeoffCostType(std::string_view text) {
  const std::string upper = takeoffUpper(text);
  const char letter = upper.empty() ? ' ' : upper[0];
  if (letter == 'O') return 'G';
  return std::string_view("LMSEG").find(letter) == std::string_view::npos ? 'M' : letter;
}

// Cuts a long code or pads a short one with zeros on the left, then adds the type: with length 4
// and type L, "12" becomes "0012L" and "123456" becomes "1234L". A blank code stays empty, without
// a type, which is how takeoffMerge recognizes it.
std::string takeoffCostCode(std::string_view text, char type, int codeLength) {
  std::string code = takeoffLeftTrimmed(takeoffUpper(text));
  code = clip(code);
  if (code.empty()) return {};
  const std::size_t length = static_cast<std::size_t>(codeLength);
  if (code.size() > length) code.resize(length);
  else code.insert(0, length - code.size(), '0');
  return code + type;
}

vlt::Result<TakeoffItems> LoadTakeoffItems(const takeoff::TakeoffSource& source, const takeoff::TakeoffJob& job,
                                           int codeLength) {
  auto tree = source.takeoff(job);
  if (!tree) return tree.error();
  TakeoffItems items;
  items.BudgetTotal = vlt::Decimal::fromUnits(0, 2);
  items.PriceTotal = vlt::Decimal::fromUnits(0, 2);
  TakeoffRowBuilder builder(items, codeLength);
  for (const takeoff::TakeoffItem& heading : tree.value().children) {
    // A heading gives a row with its name alone; its figures are not read and add nothing to the
    // totals.
    TakeoffItemRow row;
    row.EQNAME = heading.name;
    items.TakeoffItemQ.append(std::move(row));
    for (const takeoff::TakeoffItem& child : heading.children)
      if (auto visited = builder.visit(child, 2); !visited) return visited.error();
  }
  return items;
}

TakeoffImportEnd ImportTakeoffBudget(const TakeoffItems& items, char rule) {
  if (items.TakeoffItemQ.empty()) {
    ui::Message("Please select a PlanSwift project from the |drop-down list at the top of the window.",
                "No Line Items Found", ui::Icon::Information);
    return TakeoffImportEnd::NothingToImport;
  }
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&JCHeader, &JCHEADERALIAS, &JCCode, &JCCost, &Systems, &USERLOG})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "Import Failed", ui::Icon::Exclamation);
      return TakeoffImportEnd::NotStarted;
    }
  SystemsRecord company;
  if (Systems.ensureOpen() == 0 && Systems.setFileOrder() == 0 && Systems.next() == 0) company = SYS;
  // Has to match the length the items were loaded with: "001234L" split at 4 would give code
  // "0012" and type "3".
  const std::size_t codeLength = static_cast<std::size_t>(vlt::suite::COSTCODELEN());
  const TakeoffMerge merge = takeoffMerge(items, codeLength);
  if (merge.codes.empty()) {
    ui::Message("No budgets line items were found for importing.", "Import Failed", ui::Icon::Information);
    return TakeoffImportEnd::NothingToImport;
  }

  const JCHeaderRecord callerJob = JCH;
  const std::string jobId = clip(callerJob.JobID.str());
  vlt::data::Transaction transaction(kTakeoffImportWait, {&JCCost, &JCHEADERALIAS, &USERLOG});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Import", "JCCost");
    return TakeoffImportEnd::NotStarted;
  }
  // Any way out but a commit rolls everything back; the caller's buffer is
  // not touched before then.
  auto fail = [&](const std::string& what) {
    (void)transaction.rollback();
    // The rollback comes first, so the transaction does not stay open while the message waits.
    // Callers build the text beforehand, so it holds the error of the failed step, not one from
    // the rollback.
    takeoffFailed(what);
    return TakeoffImportEnd::Failed;
  };

  ImportedBudgetWriter writer(ImportedBudgetSource::Takeoff, company, jobId, clip(callerJob.DepartmentID.str()),
                              existingLineRule(rule));
  for (const auto& [code, row] : merge.codes)
    if (auto written = writer.write(takeoffBudget(code, row, codeLength)); !written)
      return fail(written.error().message);

  // The stored job takes the new contract, not the caller's unsaved edits:
  // it is written through the second buffer, so the caller's record and
  // its hold on it stay the caller's.
  JCHEADERALIAS.clear();
  JCH1.JobID = jobId;
  if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) != 0) return fail(vlt::errorText() + " Getting JCHeader");
  const JCHeaderRecord storedJob = JCH1;
  // The rule works on the stored amounts in JCH1, not on those in the caller's buffer.
  const auto [original, current] = takeoffContract(JCH1, rule, items.PriceTotal);
  if (!takeoffFits(original) || !takeoffFits(current)) return fail("The job's contract would grow too large.");
  JCH1.OriginalContract = original;
  JCH1.CurrentContract = current;
  const JCHeaderRecord writtenJob = JCH1;
  if (JCHEADERALIAS.update() != 0) return fail(vlt::errorText() + " Saving JCHeader");
  AuditLog log(kAuditAreaJobSetup);
  // The entries belong to the same transaction, so a later failure or a Cancel takes them back
  // too.
  for (const std::string& text : changedJobTexts(storedJob, writtenJob))
    if (log.write(text) != 0) return fail(vlt::errorText() + " Inserting USERLOG");

  // The question comes before the commit because Cancel must still be able to undo the lines and
  // the contract. An answer other than the first button counts as Cancel.
  if (!merge.noCode.empty() || !merge.unknown.empty()) {
    if (ui::Message(takeoffIssues(merge), "Import Process Complete With Issues", ui::Icon::Information,
                    "&Finish|&Cancel") != 1) {
      (void)transaction.rollback();
      return TakeoffImportEnd::Cancelled;
    }
  }
  if (transaction.commit() != 0) return fail(vlt::errorText() + " Committing the import");
  // The caller's copy of its record as read follows the write, so its own
  // save is not taken for another station's change.
  if (JCHeader.position() == JCHEADERALIAS.position()) {
    // The work is done when this object is destroyed at the closing brace, so both the variable
    // and its block are needed.
    const vlt::data::KeptBuffer followsTheWrite(JCHeader);  // read again on leaving, the values kept
  }
  // Just these two amounts are copied, so other unsaved edits in the buffer stay.
  JCH.OriginalContract = writtenJob.OriginalContract.value();
  JCH.CurrentContract = writtenJob.CurrentContract.value();
  if (merge.noCode.empty() && merge.unknown.empty())
    ui::Message("Budget has been imported.", "Import Process Complete", ui::Icon::Information);
  return TakeoffImportEnd::Imported;
}

}  // namespace vltjc
