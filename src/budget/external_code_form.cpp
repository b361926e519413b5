// UpdateJCDLink: the form of one external code, with the conversion between
// the adjustment percent and the markup it amounts to.
#include <cstdint>
#include <string>
#include <vector>

#include "budget/external_codes.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// Every dictionary code, read through the second buffer so the caller's
// dictionary row stays as it is.
std::vector<ui::Choice> externalFormCodeChoices() {
  std::vector<ui::Choice> choices;
  // On failure the list is empty and the form still opens, only without codes to choose from.
  if (JCCODEALIAS.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCODEALIAS", "UpdateJCDLink", ui::Icon::Exclamation);
    return choices;
  }
  JCCODEALIAS.clear();
  if (JCCODEALIAS.set(JCCodeFile::KEYCOSTCODE) != 0) return choices;
  while (JCCODEALIAS.next() == 0) {
    const std::string code = clip(JCD2.CostCode.str());
    // The first argument is the text shown, the second the bare code that goes into the record.
    choices.emplace_back(vlt::left(code, 10) + "  " + clip(JCD2.Description.str()), code);
  }
  return choices;
}

// Edits the external code directly in the JCDL buffer. Markup and the no-code box are working
// values beside it: each is translated into a stored field, the percent or the cost code, when the
// user accepts it.
class ExternalCodeForm {
 public:
  ExternalCodeForm();
  void run();

 private:
  void applyNoCode();
  void percentAccepted();
  void markupAccepted();

  ExternalCodesModule& module_ = externalCodesModule();
  ui::FormWindow form_{"Form JCCodeLink", JCCodeLink};
  double markup_ = 0;  // not stored: derived from what is typed
  // Not stored either: a blank cost code in the record is what stands for a ticked box.
  std::uint8_t noCode_ = 0;
  ui::Entry* percent_ = nullptr;
  ui::Entry* markupEntry_ = nullptr;
  ui::DropList* costCode_ = nullptr;
  ui::Check* noCodeCheck_ = nullptr;
};

ExternalCodeForm::ExternalCodeForm() {
  form_.setProcedure("UpdateJCDLink");
  form_.help("UpdateJCDLink");
  // Takes the program and, if one is set, the cost code from the module record, which is how the
  // equivalency window's highlighted code gets here. A blank module code leaves the field alone.
  form_.primeFields = [this] {
    JCDL.Type = module_.ExternalProgram.str();
    if (!clip(module_.CostCode.str()).empty()) JCDL.CostCode = module_.CostCode.str();
  };
  form_.prompt("External Code");
  ui::Entry& code = form_.entry(JCDL.ExternalCode, "@s20").setUse("?JCDL:ExternalCode");
  form_.prompt("Adjustment Percent");
  percent_ = &form_.entry(JCDL.Percentage, "@n-8.2~%~b").setUse("?JCDL:Percentage");
  form_.prompt("Markup Percent");
  markupEntry_ = &form_.entry(markup_, "@n-8.2~%~b").setUse("?MarkupPercent");
  form_.string(
      "For example, if the Adjustment Percent is set to 75%, a code with a $1,000.00 estimate will be imported with a "
      "$750 Original and Current Budget amount.");
  form_.prompt("Associated Cost Code");
  costCode_ = &form_.dropList(JCDL.CostCode, externalFormCodeChoices()).setUse("?JCDL:CostCode");
  noCodeCheck_ =
      &form_.check("No Cost Code Association (This Code Will Not Be Imported)", noCode_).setUse("?LOC:NoCode");
  ui::Button& ok = form_.button("&OK").setUse("?OK");
  ok.setTip("Accept data and close the window");
  ui::Button& cancel = form_.button("&Cancel").setUse("?Cancel");
  cancel.setTip("Cancel operation");
  form_.okButton(ok).cancelButton(cancel);
  form_.autoEntry("UpdateJCDLink", {&code}, &ok);
  // Only entries bound to the record are listed; the markup and the box have no stored field.
  form_.useHistory({&code, percent_, costCode_}, ui::Key("Ctrl+H"));
  form_.alert(ui::keys::MouseRight);
}

// A code not imported has no cost code: checking the box clears it at once.
void ExternalCodeForm::applyNoCode() {
  if (noCode_ != 0) JCDL.CostCode = "";
  // Unticking the box enables the list again but does not bring the cleared code back. When the
  // record is only viewed the list stays disabled whatever the box says.
  costCode_->disable(noCode_ != 0 || form_.request() == ui::ViewRecord);
}

// A percent of 0 has no markup: the markup is left blank.
void ExternalCodeForm::percentAccepted() {
  const std::optional<vlt::Decimal> markup = markupForPercent(JCDL.Percentage.value());
  markup_ = markup ? markup->toDouble() : 0;
}

void ExternalCodeForm::markupAccepted() {
  // The entry works on a double, so the value is brought to two decimals before it is converted.
  const vlt::Decimal markup = vlt::Decimal::fromDouble(markup_, 2);
  const std::optional<vlt::Decimal> percent = percentForMarkup(markup);
  // No percent comes back in two cases, and the comparison with -100 picks the message: exactly
  // -100 gets the first text, any refused value above it the second.
  if (!percent) {
    ui::Message(markup <= vlt::Decimal(-100) ? "A markup of -100% or less has no adjustment percent."
                                             : "This markup would need an adjustment percent above 999.99%.",
                "Invalid Markup", ui::Icon::Exclamation);
    // The record's percent has not been touched yet, so a refused markup leaves the last valid
    // percent in place.
    markup_ = 0;
    form_.refuse(markupEntry_);
    return;
  }
  JCDL.Percentage = *percent;
}

void ExternalCodeForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      const int request = form_.request();
      form_.setTitle(ui::recordFormTitle(request, "an External Code"));
      // The box is derived from the record on opening and applied at once, so a code without an
      // association starts with its list disabled.
      noCode_ = clip(JCDL.CostCode.str()).empty() ? 1 : 0;
      applyNoCode();
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    // Tested before the check for the OK pass, so a ticked box clears the cost code in that pass
    // as well.
    if (event->control == noCodeCheck_) {
      applyNoCode();
    } else if (form_.acceptingAll()) {
      // The markup is 0 when a stored record opens. Converting it here would replace a stored
      // percent, say 75, with the one belonging to a markup of 0.
      continue;  // the pass on OK converts nothing
    } else if (event->control == percent_) {
      percentAccepted();
    } else if (event->control == markupEntry_) {
      markupAccepted();
    }
  }
}

}  // namespace

void UpdateJCDLink() {
  // The file must be open before the form is built over it. On failure no form exists to take the
  // request, so it is taken here and answered as cancelled.
  if (JCCodeLink.ensureOpen() != 0) {
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening JCCodeLink", "UpdateJCDLink", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ExternalCodeForm form;
  form.run();
}

}  // namespace vltjc
