// The job's time-sheet tax defaults.
#include <array>
#include <string>

#include "frame/frame.h"
#include "jobs/payroll_windows.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// One state or locality entry with its "..." button.
struct CodeField {
  ui::Entry* entry = nullptr;
  ui::Button* lookup = nullptr;
  // Chooses PRLOCAL instead of PRSTATE, both for checking a typed code and for the lookup list.
  bool locality = false;
  // A blank field of this kind takes the withholding state as soon as it is selected.
  bool defaultsFromTaxState = false;
};

// The entries are bound straight to the JCH buffer, so a change is in the job record as soon as a
// field takes it. Nothing here writes the job to its file; that is left to whoever holds the
// buffer.
class TaxDefaultsWindow {
 public:
  TaxDefaultsWindow();
  int run(int request);

 private:
  template <std::size_t N>
  CodeField& field(const char* prompt, vlt::Text<N>& code, const char* use, bool locality, bool defaults);
  static std::string codeOf(const CodeField& field);
  static void setCode(const CodeField& field, const std::string& code);
  bool pick(const CodeField& field);
  void check(const CodeField& field);

  ui::Window window_{"Change Tax Defaults"};
  // Sized for the six field() calls of the constructor. The order counts: run() takes element 0 to
  // be the withholding state.
  std::array<CodeField, 6> fields_;
  std::size_t placed_ = 0;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

TaxDefaultsWindow::TaxDefaultsWindow() {
  window_.setProcedure("ChangeTaxDefaults");
  window_.setIcon(privateLabelIcon("Jc.ico"));
  window_.help("html/JC_Change_Tax_Defaults.htm").spellCheck().calculator().useUserFont();
  window_.string("Caution:  Information entered into these fields will serve");
  window_.string("as defaults during timesheet entry.  This means that the");
  window_.string("employee's normal tax and accrual information will be");
  window_.string("ignored in favor of the information entered below.");
  // Must stay the first field() call, so that it lands in fields_[0].
  field("Tax Withholding State", JCH.TaxState, "?JCH:TaxState", false, false);
  field("Unemployment State", JCH.UnempState, "?JCH:UnempState", false, true);
  field("Workers Comp State", JCH.WCState, "?JCH:WCState", false, true);
  field("Liability State", JCH.LBState, "?JCH:LBState", false, true);
  field("Tax Locality 1", JCH.TaxLocality, "?JCH:TaxLocality", true, false);
  field("Tax Locality 2", JCH.TaxLocality2, "?JCH:TaxLocality2", true, false);
  window_.check("Do Not Include Insurance on Timesheets", JCH.NoInsurance).setUse("?JCH:NoInsurance");
  window_.string("(Workers Comp && General Liability)");
  ok_ = &window_.button("OK").setUse("?OK");
  ok_->setDefault();
  help_ = &window_.button("Help").setUse("?Help");
  std::vector<ui::Control*> entries;
  for (const CodeField& f : fields_) entries.push_back(f.entry);
  window_.autoEntry("ChangeTaxDefaults", entries, ok_);
}

template <std::size_t N>
CodeField& TaxDefaultsWindow::field(const char* prompt, vlt::Text<N>& code, const char* use, bool locality,
                                    bool defaults) {
  window_.prompt(prompt);
  // Slots are handed out in call order, and at() throws if a seventh field is added without
  // enlarging the array.
  CodeField& f = fields_.at(placed_++);
  // The picture follows the width of the bound text, so a Text<2> gets "@s2".
  f.entry = &window_.entry(code, "@s" + std::to_string(N)).setUse(use);
  f.entry->alert(ui::keys::F2);
  f.lookup = &window_.button("...").setUse(std::string(use) + ":Lookup");
  f.locality = locality;
  f.defaultsFromTaxState = defaults;
  return f;
}

std::string TaxDefaultsWindow::codeOf(const CodeField& field) { return field.entry->value().text(); }

void TaxDefaultsWindow::setCode(const CodeField& field, const std::string& code) {
  (void)field.entry->value().setText(code);
}

// The state list, or the localities of exactly the withholding state.
bool TaxDefaultsWindow::pick(const CodeField& field) {
  // The browse works by the global request and answers in the global response, so the request is
  // set before the call and the response read after it.
  ui::GLOBALREQUEST() = ui::SelectRecord;
  if (field.locality) {
    PRLOCAL.clear();
    // The code typed so far goes into the buffer before the list opens.
    PRLO.LocalID = codeOf(field);
    suite::BROWSEPRLOCAL(JCH.TaxState.str());
  } else {
    PRSTATE.clear();
    PRS.StateID = codeOf(field);
    suite::BROWSEPRSTATE();
  }
  // Leaving the list without a choice keeps the field as typed and tells check() that nothing was
  // picked.
  if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return false;
  setCode(field, field.locality ? PRLO.LocalID.str() : PRS.StateID.str());
  return true;
}

void TaxDefaultsWindow::check(const CodeField& field) {
  const std::string code = clip(codeOf(field));
  // Blank is a valid entry and needs no lookup.
  if (code.empty()) return;
  bool exists = false;
  if (field.locality) {
    PRLOCAL.clear();
    PRLO.LocalID = code;
    exists = PRLOCAL.fetch(PRLOCALFile::KEYLOCALID) == 0;
  } else {
    PRSTATE.clear();
    PRS.StateID = code;
    exists = PRSTATE.fetch(PRSTATEFile::KEYSTATEID) == 0;
  }
  // An unknown code opens the list at once. If the user picks nothing, the cursor goes back to the
  // field with the unknown code still in it.
  if (!exists && !pick(field)) window_.select(*field.entry);
}

int TaxDefaultsWindow::run(int request) {
  while (auto event = window_.accept()) {
    // Each event is tried against all six fields, which lets one set of rules serve them all.
    for (const CodeField& f : fields_) {
      const bool lookup = event->accepted(*f.lookup) ||
                          (event->is(ui::EventKind::AlertKey, *f.entry) && event->key == ui::keys::F2);
      if (lookup) {
        (void)pick(f);
      } else if (event->accepted(*f.entry)) {
        // The withholding state is put in REPORTFILTER before check() can open a list.
        if (f.entry == fields_[0].entry) suite::REPORTFILTER() = JCH.TaxState.str();
        check(f);
      } else if (event->is(ui::EventKind::Selected, *f.entry) && f.defaultsFromTaxState && clip(codeOf(f)).empty()) {
        // Filled on selection, not on acceptance, so the user sees the suggested state and can
        // type over it; a code already present is left alone.
        setCode(f, JCH.TaxState.str());
      }
    }
    if (event->accepted(*ok_)) window_.close();
    if (event->accepted(*help_)) window_.pressKey(ui::keys::F1);
  }
  // A caller that asked for a selection gets RequestCancelled, since this window selects no
  // record. Any other caller gets RequestCompleted, whichever way the window was closed.
  return request == ui::SelectRecord ? ui::RequestCancelled : ui::RequestCompleted;
}

}  // namespace

void ChangeTaxDefaults() {
  // Taken before the files are opened, so the request is consumed on the failure path too.
  const int request = ui::takeRequest();
  if (PRSTATE.ensureOpen() != 0 || PRLOCAL.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening PRSTATE", "ChangeTaxDefaults", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  TaxDefaultsWindow window;
  ui::GLOBALRESPONSE() = window.run(request);
}

}  // namespace vltjc
