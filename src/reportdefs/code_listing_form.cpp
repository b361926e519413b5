// UpdateJCCodeListLimits: the form of one saved code listing definition
// (listing_definition_windows.h).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/controls.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/listing_definitions.h"
#include "reports/listings/code_listing.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// A byte option's radio value for a letter: the letter's character code.
std::string codeListingLetter(char letter) { return std::to_string(static_cast<int>(letter)); }

// One dictionary of the listing: whether it prints, whether its codes are
// limited to the range, the range and what its ends describe.
struct CodeDictionary {
  ui::Check* include = nullptr;
  ui::Check* select = nullptr;
  // Points to the fields held by the form base, and is null until addDictionary has run.
  RangeFields* range = nullptr;
  ui::Display* fromShown = nullptr;
  ui::Display* toShown = nullptr;
  // The display control is bound to this string, so describe changes the shown text just by
  // assigning to it.
  std::string fromDescription;
  std::string toDescription;
};

// The form works on JCL directly: its controls are bound to fields of that buffer. The constructor
// builds four like sections through addDictionary, opening tidies the stored values, and
// showOptions greys whatever the current ticks make irrelevant. What differs between the
// dictionaries sits in the switches of included, selected and describe and in the constructor's
// arguments, so a fifth dictionary would have to be added in each of these places and in the loops
// that list them.
class CodeListingForm : public LimitsFormBase {
 public:
  CodeListingForm();

 private:
  // The four dictionaries, in the order of the "Include" boxes.
  enum Dictionary { CostCodes, WorkersComp, Liability, Certified };

  void addDictionary(ui::Group& includes, ui::Group& ranges, Dictionary which, const char* include,
                     const char* includeUse, const char* select, const char* selectUse, const std::string& name,
                     vlt::ui::Binding from, vlt::ui::Binding to, RangeRules rules);
  // Returns a reference into JCL, so the same call serves to bind the check box, to test the
  // option and to set it.
  static std::uint8_t& included(Dictionary which);
  static std::uint8_t& selected(Dictionary which);
  void describe(Dictionary which);

  void setDefaults(JCLimitsRecord& definition) override { code_listing::setDefaults(definition, user()); }
  void opening() override;
  void showOptions() override;
  void okSteps() override { JCL.MODIFYDATE = vlt::today(); }
  bool optionAccepted(const ui::Control* control) override;
  void print() override { PrintJCCodeList(); }

  // Indexed by Dictionary, so its size and order must follow that enumeration.
  std::array<CodeDictionary, 4> dictionaries_;
};

std::uint8_t& CodeListingForm::included(Dictionary which) {
  switch (which) {
    case CostCodes: return code_listing::jobCostCodes(JCL);
    case WorkersComp: return code_listing::workersCompCraftCodes(JCL);
    case Liability: return code_listing::generalLiabilityCraftCodes(JCL);
    // Certified leaves the switch for the final return, which gives the function a result on every
    // path.
    case Certified: break;
  }
  return code_listing::certifiedPayrollCraftCodes(JCL);
}

std::uint8_t& CodeListingForm::selected(Dictionary which) {
  switch (which) {
    case CostCodes: return code_listing::selectCostCodes(JCL);
    case WorkersComp: return code_listing::selectWorkersCompCodes(JCL);
    case Liability: return code_listing::selectLiabilityCodes(JCL);
    case Certified: break;
  }
  return code_listing::selectCertifiedCraftCodes(JCL);
}

// Builds the range rules for one kind of craft code. It is a template because the fields it is
// used on need not have the same width. The rules keep references to both fields, which must
// outlive them; the form passes fields of JCL.
template <std::size_t N>
RangeRules craftRangeRules(CraftCodes codes, vlt::Text<N>& from, vlt::Text<N>& to, std::function<void()> changed) {
  RangeRules rules;
  rules.check = [codes, &from, &to](bool isFrom) { return craftCodeAccepted(codes, isFrom ? from : to); };
  rules.lookUp = [codes, &from, &to](bool isFrom) { return lookUpCraftCode(codes, isFrom ? from : to); };
  rules.fillTo = [&from, &to] {
    // A blank end takes over the start, so entering only "100" as From makes the range 100 to 100.
    // An end already filled in is left alone.
    if (vlt::clip(to.str()).empty()) to = from;
  };
  rules.changed = std::move(changed);
  return rules;
}

CodeListingForm::CodeListingForm()
    : LimitsFormBase(LimitsFormKind{
          .caption = "Code Listing Limits",
          .procedure = "UpdateJCCodeListLimits",
          .noun = "a Code Listing",
          .help =
              [](std::string_view) {
                // The argument is ignored, so the same help page opens whatever is asked for.
                return std::string("html/JC_Cost_Code_Listing.htm#jc_insert_or_change_a_cost_code_listing_screen");
              },
          .listRows = ListRows::None}) {
  ui::Group& options = lockedGroup(sheet().tab("Options").group("").setUse("?CodeListingOptions"));
  ui::Group& include = options.group("Include");
  ui::Group& format = options.group("");
  ui::OptionGroup& list = format.option("List Format", code_listing::listFormat(JCL)).setUse("?JCL:DETAILSUMMARY");
  list.radio("Short List", "S");
  list.radio("Comprehensive List", "D");
  ui::OptionGroup& order = format.option("Sort Order", code_listing::sortOrder(JCL)).setUse("?JCL:PRINTORDER");
  // The sort order and the orientation are kept as bytes, so a radio's value is the character code
  // written as a number: 'N' becomes "78" and 'G' becomes "71". The list format above uses the
  // letters themselves.
  order.radio("Sort by Cost Code", codeListingLetter('N'));
  order.radio("Sort by Description", codeListingLetter('G'));
  ui::OptionGroup& orientation =
      format.option("Orientation", code_listing::orientation(JCL)).setUse("?JCL:ORIENTATION");
  orientation.radio("Portrait", codeListingLetter('P'));
  orientation.radio("Landscape", codeListingLetter('L'));

  ui::Group& ranges = options.group("");
  // Starts from the ordinary cost code rules and replaces three of them; the others stay as
  // costCodeRangeRules set them.
  RangeRules costRules = costCodeRangeRules(JCL.CostCodeFrom, JCL.CostCodeTo);
  // Check and lookup must both be the alias versions, so that a code picked in the lookup is
  // judged by the same kind of rule as a typed one.
  costRules.check = [](bool isFrom) { return aliasCostCodeAccepted(isFrom ? JCL.CostCodeFrom : JCL.CostCodeTo); };
  costRules.lookUp = [](bool isFrom) { return lookUpAliasCostCode(isFrom ? JCL.CostCodeFrom : JCL.CostCodeTo); };
  costRules.changed = [this] { describe(CostCodes); };
  addDictionary(include, ranges, CostCodes, "Job Cost Codes", "?JCL:TYPEE", "Select Cost Codes",
                "?JCL:SELECTEDCOSTCODES", "CostCode", JCL.CostCodeFrom, JCL.CostCodeTo, std::move(costRules));
  // The definition has no range fields of its own for craft codes, so they borrow others: workers'
  // comp codes lie in JobFrom and JobTo, liability codes in AccountFrom and AccountTo, certified
  // codes in EQFROM and EQTO. The pair bound to the entries, the pair given to the rules and the
  // pair read in describe must be the same.
  addDictionary(include, ranges, WorkersComp, "Worker's Comp Craft Codes", "?JCL:TYPEL", "Select Workers Comp Codes",
                "?JCL:SELECTEDJOBS", "WorkersComp", JCL.JobFrom, JCL.JobTo,
                craftRangeRules(CraftCodes::WorkersComp, JCL.JobFrom, JCL.JobTo, [this] { describe(WorkersComp); }));
  addDictionary(include, ranges, Liability, "General Liability Craft Codes", "?JCL:TYPES", "Select Liability Codes",
                "?JCL:SELECTEDACCOUNTS", "Liability", JCL.AccountFrom, JCL.AccountTo,
                craftRangeRules(CraftCodes::Liability, JCL.AccountFrom, JCL.AccountTo, [this] { describe(Liability); }));
  addDictionary(include, ranges, Certified, "Certified Payroll Craft Codes", "?JCL:TYPEM",
                "Select Certified Craft Codes", "?JCL:SELECTEDEQUIPMENT", "Certified", JCL.EQFROM, JCL.EQTO,
                craftRangeRules(CraftCodes::Certified, JCL.EQFROM, JCL.EQTO, [this] { describe(Certified); }));
  // Collected only now, because the range pointers are null until all four dictionaries have been
  // added. The entries go in as From and To of each dictionary in turn, with the title last.
  std::vector<ui::Entry*> autoEntries;
  for (const CodeDictionary& dictionary : dictionaries_) {
    autoEntries.push_back(dictionary.range->from);
    autoEntries.push_back(dictionary.range->to);
  }
  autoEntries.push_back(&titleEntry());
  finishButtons(autoEntries);
}

// Creates the controls of one dictionary: the include box goes in one group, the select box and
// the range in the other. Controls are created in the order of the statements. The use names are
// built from name, so "Liability" gives "?LiabilityFrom" and "?LookupLiabilityFrom", and each
// dictionary needs a name of its own.
void CodeListingForm::addDictionary(ui::Group& includes, ui::Group& ranges, Dictionary which, const char* include,
                                    const char* includeUse, const char* select, const char* selectUse,
                                    const std::string& name, vlt::ui::Binding from, vlt::ui::Binding to,
                                    RangeRules rules) {
  // Must be a reference: the displays below are bound to the strings inside it, and a local copy
  // would be gone when this method returns.
  CodeDictionary& dictionary = dictionaries_[which];
  dictionary.include = &includes.check(include, included(which)).setUse(includeUse);
  dictionary.select = &ranges.check(select, selected(which)).setUse(selectUse);
  // A craft code is found by its first 8 characters, whatever is typed after them.
  const char* picture = "@s10";
  RangeFields fields;
  ranges.prompt("From");
  fields.from = &ranges.entry(from, picture).setUse("?" + name + "From");
  fields.fromLookup = &ranges.button("...").setUse("?Lookup" + name + "From");
  dictionary.fromShown = &ranges.display(dictionary.fromDescription, "@s30").setUse("?" + name + "FromDescription");
  ranges.prompt("To");
  fields.to = &ranges.entry(to, picture).setUse("?" + name + "To");
  fields.toLookup = &ranges.button("...").setUse("?Lookup" + name + "To");
  dictionary.toShown = &ranges.display(dictionary.toDescription, "@s30").setUse("?" + name + "ToDescription");
  // Keeps the address of what range() returns, not of the local fields, which end with this call.
  dictionary.range = &range(fields, std::move(rules));
}

// The codes the range's ends stand for, as the dictionary describes them.
void CodeListingForm::describe(Dictionary which) {
  CodeDictionary& dictionary = dictionaries_[which];
  // Picks the description lookup by dictionary. It takes the code as a plain string, so one lambda
  // serves both ends although the fields differ in type.
  const auto text = [which](const std::string& code) {
    switch (which) {
      case CostCodes: return costCodeDescription(code);
      case WorkersComp: return craftCodeDescription(CraftCodes::WorkersComp, code);
      case Liability: return craftCodeDescription(CraftCodes::Liability, code);
      case Certified: break;
    }
    return craftCodeDescription(CraftCodes::Certified, code);
  };
  // The second switch is needed because each dictionary keeps its range in different fields of
  // JCL.
  switch (which) {
    case CostCodes:
      dictionary.fromDescription = text(JCL.CostCodeFrom.str());
      dictionary.toDescription = text(JCL.CostCodeTo.str());
      break;
    case WorkersComp:
      dictionary.fromDescription = text(JCL.JobFrom.str());
      dictionary.toDescription = text(JCL.JobTo.str());
      break;
    case Liability:
      dictionary.fromDescription = text(JCL.AccountFrom.str());
      dictionary.toDescription = text(JCL.AccountTo.str());
      break;
    case Certified:
      dictionary.fromDescription = text(JCL.EQFROM.str());
      dictionary.toDescription = text(JCL.EQTO.str());
      break;
  }
}

// A dictionary left out of a stored definition limits none of its codes.
void CodeListingForm::opening() {
  // Any other stored value, such as 0, matches neither radio button and would leave the choice
  // blank, so it becomes portrait.
  if (code_listing::orientation(JCL) != 'P' && code_listing::orientation(JCL) != 'L')
    code_listing::orientation(JCL) = 'P';
  // Without this a leftover limit would come back into force as soon as the dictionary was
  // included again. It happens only on opening: unticking an include box in the open form greys
  // the limit but keeps its tick.
  for (const Dictionary which : {CostCodes, WorkersComp, Liability, Certified})
    if (included(which) == 0) selected(which) = 0;
}

// An included dictionary offers its range limit; a limited one its range.
void CodeListingForm::showOptions() {
  for (const Dictionary which : {CostCodes, WorkersComp, Liability, Certified}) {
    CodeDictionary& dictionary = dictionaries_[which];
    // The local name hides the method, hence the call through the class name.
    const bool included = CodeListingForm::included(which) != 0;
    dictionary.select->disable(!included);
    // Both ticks are needed: a dictionary that is left out but still has its limit ticked has its
    // range greyed too.
    const bool ranged = included && selected(which) != 0;
    disableRange(*dictionary.range, !ranged);
    dictionary.fromShown->disable(!ranged);
    dictionary.toShown->disable(!ranged);
    // The changed rule of a range refreshes only its own dictionary; this call brings the
    // descriptions of all four in line with JCL.
    describe(which);
  }
}

// Returns true when the control is one of the eight include and select boxes, after refreshing all
// four sections; false means that nothing was done here.
bool CodeListingForm::optionAccepted(const ui::Control* control) {
  for (const CodeDictionary& dictionary : dictionaries_)
    if (control == dictionary.include || control == dictionary.select) {
      showOptions();
      return true;
    }
  return false;
}

}  // namespace

void UpdateJCCodeListLimits() {
  // The form's type is passed as a template argument, so what is particular to code listings comes
  // from the constructor and overrides above.
  runLimitsForm<CodeListingForm>("UpdateJCCodeListLimits",
                                 {&JCLimits, &USERFILE, &Systems, &JCCode, &JCCODEALIAS, &PRCERT, &PRLIAB, &PRWC});
}

}  // namespace vltjc
