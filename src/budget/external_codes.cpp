// The equivalency table's processes: seeding, matching, the attachment
// rewrite of the external-code list, and the percent-markup conversion.
#include "budget/external_codes.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

// The size must agree with the declaration in the header. With fewer than 113 entries the rest
// would be null pointers, from which the seeding loop would build strings.
const std::array<const char*, 113> kXactimateCodes = {
    "ACC", "ACT", "AMA", "ANT", "APM", "APP", "APS", "ARC", "AWN", "BSC", "CAB", "CAP", "CAS", "CCE", "CDC",
    "CEL", "CGN", "CHF", "CLC", "CLH", "CLM", "CLN", "CMP", "CNC", "CON", "CPS", "CUP", "CWH", "DMO", "DOR",
    "DRY", "ELC", "ELE", "ELS", "EQA", "EQC", "EQU", "EXC", "FCC", "FCR", "FCS", "FCT", "FCV", "FCW", "FEE",
    "FEN", "FNC", "FNH", "FPL", "FPS", "FRM", "FRN", "FRP", "GLS", "GUN", "HDF", "HLT", "HOB", "HSW", "HVC",
    "INF", "INM", "INS", "JWL", "LAB", "LGP", "LIN", "LIT", "LND", "MAS", "MBL", "MPR", "MSD", "MSK", "MTL",
    "MUS", "OBS", "OFS", "ORI", "PER", "PET", "PLA", "PLM", "PNL", "PNT", "POL", "RFG", "SCF", "SDG", "SFG",
    "SPE", "SPG", "SPR", "STJ", "STL", "STR", "STU", "TBA", "TIL", "TMB", "TMP", "TOL", "TOY", "WDA", "WDP",
    "WDR", "WDS", "WDT", "WDV", "WDW", "WPR", "WTR", "XST"};

// Returns a reference into the session's state, so a value set by one window is seen by the next
// one in the same session.
ExternalCodesModule& externalCodesModule() { return ui::thisSession().state<ExternalCodesModule>(); }

namespace {

constexpr std::chrono::seconds kExternalCodesWait{5};

void externalCodesFailure(const char* action) {
  ui::Message(vlt::errorText() + " " + action + " JCCodeLink", "", ui::Icon::Exclamation);
}

// One transaction over JCCodeLink for a process: false (and said so) when
// the tables cannot be opened or the transaction cannot start in time.
class ExternalCodesWrite {
 public:
  // Keeps a reference to the caller's run and reports through it, so the run must be declared
  // before this object and outlive it.
  explicit ExternalCodesWrite(ExternalCodesRun& run) : run_(run) {}

  bool begin() {
    // JCCode is opened too, although the transaction covers JCCodeLink alone, because matching
    // looks codes up in the dictionary.
    for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCCodeLink, &JCCode})
      if (file->ensureOpen() != 0) {
        ui::Message(vlt::errorText() + " Opening " + file->name(), "", ui::Icon::Exclamation);
        return false;
      }
    if (transaction_.begin() != 0) {
      (void)ShowStandardWarning(34, "Update", "JCCodeLink");
      return false;
    }
    // Set once both the tables and the transaction are ready. Callers return the run at once when
    // begin() is false, leaving its counts at 0.
    run_.started = true;
    return true;
  }

  // Counts a write (insert or update) and reports one that failed.
  void wrote(int code, const char* action) {
    // A failure is counted and shown but does not end the process: the caller goes on to its next
    // row and the successful writes are still committed.
    if (code == 0) {
      ++run_.written;
      return;
    }
    externalCodesFailure(action);
    ++run_.failed;
  }

  void commit() {
    // When this fails, committed stays false while written keeps its count, so read written
    // together with committed.
    if (transaction_.commit() != 0) {
      externalCodesFailure("Saving");
      return;
    }
    run_.committed = true;
  }

 private:
  ExternalCodesRun& run_;
  vlt::data::Transaction transaction_{kExternalCodesWait, {&JCCodeLink}};
};

// The record positions of the rows attached to the cost code.
std::vector<std::int64_t> externalRowsOf(const std::string& costCode) {
  // Positions are gathered before anything is changed. The callers' updates alter CostCode, the
  // very key walked here, and changing it during the walk could move rows under the cursor.
  std::vector<std::int64_t> rows;
  JCCodeLink.clear();
  JCDL.CostCode = costCode;
  if (JCCodeLink.setFrom(JCCodeLinkFile::KEYCOSTCODE) != 0) return rows;
  while (JCCodeLink.next() == 0 && clip(JCDL.CostCode.str()) == costCode) rows.push_back(JCCodeLink.position());
  return rows;
}

bool externalIsDictionaryCode(const std::string& code) {
  // A blank code is turned away before the lookup, so an external code without text is never
  // matched to a dictionary row. The lookup overwrites the JCCode buffer but leaves JCDL alone.
  if (code.empty()) return false;
  JCCode.clear();
  JCD.CostCode = code;
  return JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0;
}

void insertExternalCode(ExternalCodesWrite& write, const std::string& program, const std::string& externalCode,
                        const std::string& costCode) {
  // Clearing first keeps fields of the row read before out of the new one. A blank cost code makes
  // the row unattached.
  JCCodeLink.clear();
  JCDL.Type = program;
  JCDL.ExternalCode = externalCode;
  JCDL.CostCode = costCode;
  write.wrote(JCCodeLink.insert(), "Inserting");
}

}  // namespace

ExternalCodesRun seedExternalCodes(const std::string& program) {
  ExternalCodesRun run;
  // Any other program returns before a table is opened, with started still false and no message.
  if (program != kXactimate) return run;
  ExternalCodesWrite write(run);
  if (!write.begin()) return run;
  for (const char* code : kXactimateCodes) {
    JCCodeLink.clear();
    JCDL.Type = program;
    JCDL.ExternalCode = code;
    // Looks for the pair of program and code, so a second seeding finds every code and inserts
    // nothing.
    if (JCCodeLink.fetch(JCCodeLinkFile::KEYTYPEEXTERNAL) == 0) continue;
    insertExternalCode(write, program, code, "");
  }
  write.commit();
  return run;
}

ExternalCodesRun matchExternalCodes(const std::string& program) {
  ExternalCodesRun run;
  ExternalCodesWrite write(run);
  if (!write.begin()) return run;
  // All unattached rows are listed before the first update, because attaching a row changes the
  // condition that selects it.
  std::vector<std::int64_t> unattached;
  if (JCCodeLink.setFileOrder() == 0)
    while (JCCodeLink.next() == 0)
      if (clip(JCDL.CostCode.str()).empty()) unattached.push_back(JCCodeLink.position());
  for (const std::int64_t row : unattached) {
    if (JCCodeLink.reget(row) != 0) {
      externalCodesFailure("Saving");
      ++run.failed;
      continue;
    }
    // Cut to the 10 characters a cost code holds: ABCDEFGHIJKL is looked up as ABCDEFGHIJ. The row
    // itself keeps its full external code.
    const std::string code = vlt::cut(JCDL.ExternalCode.str(), 10);
    if (!externalIsDictionaryCode(code)) continue;
    JCDL.CostCode = code;
    write.wrote(JCCodeLink.update(), "Saving");
  }
  // Gathered as plain strings because the loop below moves JCCodeLink for each code. Running after
  // pass one matters: a code that has just received an attachment needs no row of its own.
  std::vector<std::string> dictionary;
  if (JCCode.setFileOrder() == 0)
    while (JCCode.next() == 0) dictionary.push_back(clip(JCD.CostCode.str()));
  for (const std::string& code : dictionary)
    if (externalRowsOf(code).empty()) insertExternalCode(write, program, code, code);
  write.commit();
  return run;
}

ExternalCodesRun rewriteAttachments(const std::string& costCode, const ui::Tags& tagged) {
  ExternalCodesRun run;
  ExternalCodesWrite write(run);
  if (!write.begin()) return run;
  // Detaching comes first; in the opposite order it would undo the new attachments. With A and B
  // attached and B and C tagged, A and B are blanked, then B and C attached, so written is 4 and
  // not the number of codes that changed.
  for (const std::int64_t row : externalRowsOf(costCode)) {
    if (JCCodeLink.reget(row) != 0) {
      externalCodesFailure("Saving");
      ++run.failed;
      continue;
    }
    JCDL.CostCode = "";
    write.wrote(JCCodeLink.update(), "Saving");
  }
  // Tags hold RecordID values, not positions, so each row is found through its key. A missing row
  // is passed over without counting as failed.
  for (const std::int64_t id : tagged.ids()) {
    JCCodeLink.clear();
    JCDL.RecordID = static_cast<std::uint32_t>(id);
    if (JCCodeLink.fetch(JCCodeLinkFile::KEYRECORDID) != 0) continue;  // deleted since it was tagged
    JCDL.CostCode = costCode;
    write.wrote(JCCodeLink.update(), "Saving");
  }
  write.commit();
  return run;
}

std::optional<vlt::Decimal> markupForPercent(const vlt::Decimal& percent) {
  // Zero would be a division by zero below. For 80 the formula gives 1 / 0.80 - 1 = 0.25, a markup
  // of 25.
  if (percent.isZero()) return std::nullopt;
  return (vlt::Decimal(1) / (percent / vlt::Decimal(100)) - vlt::Decimal(1)) * vlt::Decimal(100);
}

std::optional<vlt::Decimal> percentForMarkup(const vlt::Decimal& markup) {
  // At -100 the divisor below is 0, and beneath that it turns negative.
  if (markup <= vlt::Decimal(-100)) return std::nullopt;
  const vlt::Decimal percent = (vlt::Decimal(100) / (markup / vlt::Decimal(100) + vlt::Decimal(1))).round(2);
  // Tested after rounding, since the rounded value is what gets stored. A markup of -90 gives 100
  // / 0.1 = 1000.00, one step past the largest value that fits.
  if (!vlt::DecimalField<5, 2>::fits(percent)) return std::nullopt;
  return percent;
}

}  // namespace vltjc
