// LimitsFormBase: what every form of a saved JCLimits definition does,
// whatever its kind. A kind's form derives from it, builds its own tabs from
// the base's pieces and answers the hooks; the base runs the window.
//
// The base gives:
//   - the form over JCLimits with "Report Title" (the title's text-case menu),
//     "User" and "Lock" (owner and lock, definition_form.h), the sheet, and
//     the buttons "Load Defaults", "Save and &Print", "&OK", "&Cancel" and
//     "&Help" (the topic of the tab shown), the kind's auto-entry fields and
//     `EditContextMenu` on a right click;
//   - ranges: a "From" and a "To" with their "..." buttons. A blank "To" takes
//     its "From" as it is entered and when the "From" is accepted; F2 in a
//     field presses its button; a value its table lacks opens the table's
//     look-up (definition_lookups.h), a job also by the beginning of its name
//     (SelectJobByName). A view looks nothing up and stores nothing;
//   - date entries with calendars, list editors (limit_list_editor.h), the
//     readability bars' colour (READABILITYBARS), the "Job Category", "Job
//     Billing Type" and "Job Dates" drops with their codes, the departments
//     (when the company uses them: "All" first, GLDep's rows after; one that
//     no longer exists shows as "All") and the manager drops
//     (manager_choices.h);
//   - access: the option groups the kind hands in, "Load Defaults", owner and
//     lock are disabled for a view or a definition locked by another user;
//     OK never writes such a definition; Save and Print prints the stored
//     row and, when the write fails, shows the warning and prints nothing
//     (or prints the stored row, as the kind chooses);
//   - Load Defaults: the kind's defaults, the list rows gone, the record
//     shown again.
//
// A kind's form, in its constructor: sheet() -> its tabs (lockedGroup() for
// each tab's option group, range()/jobDates()/... for the shared pieces),
// then finishButtons() with its auto-entry fields. Hooks: setDefaults (new
// definition and Load Defaults), opening, showOptions (every time the
// record's values are shown: enable rules), storeOptions (OK and Save and
// Print), okSteps (OK alone), optionAccepted (its own controls), takeEvent
// (events before the base's) and print (Save and Print's run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/columns.h"
#include "platform/data/file.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/event.h"
#include "platform/ui/form.h"
#include "platform/ui/requests.h"
#include "reportdefs/definition_form.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/definition_window.h"
#include "reportdefs/manager_choices.h"

namespace vltjc {

// A "From" field, its "To" field and the buttons that look each one up.
struct RangeFields {
  vlt::ui::Entry* from = nullptr;
  vlt::ui::Entry* to = nullptr;
  vlt::ui::Button* fromLookup = nullptr;
  vlt::ui::Button* toLookup = nullptr;
};

// How a range's ends are checked, looked up and completed.
struct RangeRules {
  // The value of an end as it is left (true: the "From"); false keeps the
  // cursor in the field. None: every value is taken.
  std::function<bool(bool from)> check;
  // The end's "..." button; true when a value was chosen.
  std::function<bool(bool from)> lookUp;
  // A blank "To" takes the "From". None: the "To" is left alone.
  std::function<void()> fillTo;
  // Accepting or looking up the "To" also fills it when blank (fiscal periods).
  bool toFills = false;
  // A value chosen by the "From" button fills a blank "To".
  bool lookUpFills = true;
  // After an end may have changed (descriptions shown beside the fields).
  std::function<void()> changed;
};

// The prompts before a range's "From" and "To" fields.
struct RangePrompts {
  std::string from = "From";
  std::string to = "To";
};

// "From" and "To" prompts, entries and "..." buttons in `host`, used as
// "?<name>From", "?Lookup<name>From", ...; F2 in an entry is reported.
RangeFields layOutRange(vlt::ui::ControlHost& host, vlt::ui::Binding from, vlt::ui::Binding to,
                        std::string_view picture, const std::string& name, RangePrompts prompts = {});

// Shows or enables a range's fields.
void hideRange(const RangeFields& fields, bool hidden);
void disableRange(const RangeFields& fields, bool disabled);

// F2 in a range's field presses the field's look-up button; true for every
// F2 (the key is taken whatever the field).
bool pressRangeLookup(vlt::ui::FormWindow& form, const vlt::ui::Event& event,
                      const std::vector<const RangeFields*>& ranges);

// The radios of an "All", "Range", "List" choice (values 0, 1 and 2): their
// captions, and the `name` of their uses "?<name>All", "?<name>Range" and
// "?<name>List" (a blank name leaves them without).
struct SelectionRadios {
  std::string name = "";
  std::string all = "All";
  std::string range = "Range";
  std::string list = "List";
};

// Such a choice's option group over `value` (used as `use`) and its radios.
vlt::ui::OptionGroup& selectionChoice(vlt::ui::ControlHost& host, vlt::ui::Binding value, const std::string& use,
                                      const SelectionRadios& radios);

// Such a choice with the range it offers for "Range" and the list editor it
// offers for "List".
struct SelectionFields {
  vlt::ui::OptionGroup* choice = nullptr;
  RangeFields* range = nullptr;
  vlt::ui::Button* list = nullptr;
};

// What becomes of the range or the list editor while its choice is not taken.
enum class Unchosen { Hidden, Disabled };

// The range and the list editor for the choice `chosen`; the other one hidden
// or disabled.
void showSelection(const SelectionFields& fields, std::uint8_t chosen, Unchosen unchosen);

// What unposted batches add: "Do Not include" (0), "Include from ALL <noun>
// batches" (1), "Include only from non-repeating batches" (2).
vlt::ui::OptionGroup& unpostedBatchesChoice(vlt::ui::ControlHost& host, std::string caption, vlt::ui::Binding value,
                                            const std::string& use, std::string_view noun);

RangeRules jobRangeRules(vlt::Text<10>& from, vlt::Text<10>& to);
RangeRules customerRangeRules(std::uint32_t& from, std::uint32_t& to);
RangeRules periodRangeRules(vlt::data::DECIMAL<5, 0>& from, vlt::data::DECIMAL<5, 0>& to,
                            std::function<void()> changed);
// Job dates held as day numbers, chosen on a calendar ("Select a Date").
RangeRules jobDateRangeRules(vlt::data::DECIMAL<7, 0>& from, vlt::data::DECIMAL<7, 0>& to, bool toFollowsFrom);

template <std::size_t N>
RangeRules costCodeRangeRules(vlt::Text<N>& from, vlt::Text<N>& to) {
  RangeRules rules;
  rules.check = [&from, &to](bool isFrom) { return costCodeAccepted(isFrom ? from : to); };
  rules.lookUp = [&from, &to](bool isFrom) { return lookUpCostCode(isFrom ? from : to); };
  rules.fillTo = [&from, &to] {
    if (to.empty()) to = from;
  };
  return rules;
}

// The range of a selection: its fields, picture, name (as range() takes it)
// and rules.
struct SelectionRange {
  vlt::ui::Binding from;
  vlt::ui::Binding to;
  std::string_view picture;
  std::string name;
  RangeRules rules;
};

// The list editor of a selection (as listEditor() takes it).
struct SelectionList {
  std::string caption;
  std::string use;
  std::string_view listType;
};

// The usual selections' ranges and list editors over the definition (JCL):
// jobs ("Job", JobFrom to JobTo), customers ("Customer", REFFROM to REFTO)
// and cost codes (CostCodeFrom to CostCodeTo, named as the form names them).
SelectionRange jobSelectionRange();
SelectionRange customerSelectionRange();
SelectionRange costCodeSelectionRange(std::string name);
SelectionList jobSelectionList();       // "Edit Job List"
SelectionList customerSelectionList();  // "Edit Customer List"
SelectionList costCodeSelectionList();  // "Edit Code List"

// A check and the fields it enables, in a group of their own.
struct CheckedFields {
  vlt::ui::Check* check = nullptr;
  vlt::ui::Group* fields = nullptr;
};
// The same for a pair of dates, with their entries.
struct DateSelection : CheckedFields {
  vlt::ui::Entry* from = nullptr;
  vlt::ui::Entry* to = nullptr;
};

// What a kind tells the base beside its hooks.
struct LimitsFormKind {
  std::string caption;    // the window's structure title ("Job Cost Analysis Limits")
  std::string procedure;  // its procedure name, also the auto-entry section
  std::string noun;       // "an Analysis Report": "Adding " + noun ...
  std::function<std::string(std::string_view tab)> help;  // the help topic of the tab shown
  ListRows listRows = ListRows::Delete;                  // what Load Defaults deletes
  OnFailedWrite onFailedWrite = OnFailedWrite::Stop;     // Save and Print after a failed write
  bool loadDefaultsAtTop = false;                        // "Load Defaults" beside "Lock", not at the bottom
  bool fieldHistory = false;  // Ctrl+' recalls a field's value in the last definition the form saved
};

// Opens the form's tables; false, after saying which failed and setting
// GLOBALRESPONSE cancelled, when one cannot be opened.
bool openLimitsFormTables(std::string_view procedure, std::initializer_list<vlt::data::FileBase*> files);

// A form's procedure: its tables opened, then the form (a kind's form or one
// of its own) run.
template <class Form>
void runLimitsForm(std::string_view procedure, std::initializer_list<vlt::data::FileBase*> files) {
  if (!openLimitsFormTables(procedure, files)) return;
  Form form;
  form.run();
}

class LimitsFormBase {
 public:
  explicit LimitsFormBase(LimitsFormKind kind);
  virtual ~LimitsFormBase();
  LimitsFormBase(const LimitsFormBase&) = delete;
  LimitsFormBase& operator=(const LimitsFormBase&) = delete;

  void run();

 protected:
  // --- building, in the window's order ---
  vlt::ui::Sheet& sheet() { return *sheet_; }
  // The buttons at the bottom; `autoEntries` are the fields the auto-entry
  // kit remembers. Call once, after the tabs.
  void finishButtons(const std::vector<vlt::ui::Entry*>& autoEntries);
  // A group disabled for a view and for a definition locked by another user.
  vlt::ui::Group& lockedGroup(vlt::ui::Group& group);
  // "From" and "To" prompts, entries and "..." buttons in `host`, used as
  // "?<name>From", "?Lookup<name>From", ...
  RangeFields& range(vlt::ui::ControlHost& host, vlt::ui::Binding from, vlt::ui::Binding to, std::string_view picture,
                     const std::string& name, RangeRules rules, RangePrompts prompts = {});
  RangeFields& range(vlt::ui::ControlHost& host, SelectionRange bounds, RangePrompts prompts = {});
  // A range laid out by the kind itself.
  RangeFields& range(RangeFields fields, RangeRules rules);
  // After `choice` (selectionChoice()) in `host`: its range, then its list
  // editor.
  SelectionFields selection(vlt::ui::ControlHost& host, vlt::ui::OptionGroup& choice, SelectionRange bounds,
                            const SelectionList& list);
  // "Select Dates:" over `selected` ("?JCL:SELECTEDDATES") and, in
  // "?DateFields", the "From" and "To" dates (JCL:DATEFROM, JCL:DATETO;
  // "?DateFrom", "?DateTo") with their calendars.
  DateSelection dateSelection(vlt::ui::ControlHost& host, vlt::ui::Binding selected);
  // "Select Fiscal Periods:" over `selected` ("?JCL:SELECTEDFP") and, in
  // "?PeriodFields", the range of fiscal periods (JCL:FPFROM, JCL:FPTO).
  CheckedFields periodSelection(vlt::ui::ControlHost& host, vlt::ui::Binding selected,
                                std::function<void()> changed = {});
  // A date entry (picture @d1b) with its calendar button; F2 presses it.
  vlt::ui::Entry& calendar(vlt::ui::ControlHost& host, vlt::data::DATE& date, const std::string& entryUse,
                           const std::string& buttonUse);
  // "Edit ... List" (UPDATELIMLIST) and "User Defined" (BROWSELIMLISTUD).
  vlt::ui::Button& listEditor(vlt::ui::ControlHost& host, std::string caption, const std::string& use,
                              std::string_view listType);
  vlt::ui::Button& listEditor(vlt::ui::ControlHost& host, const SelectionList& list);
  vlt::ui::Button& userDefinedEditor(vlt::ui::ControlHost& host, std::string caption, const std::string& use,
                                     std::string_view listType);
  // The swatch of the readability bars' colour.
  vlt::ui::Button& barColorButton(vlt::ui::ControlHost& host);
  // The drops held by the window: "Job Category" and "Job Billing Type" are
  // stored when the definition is saved, "Job Dates" at once.
  vlt::ui::DropList& categoryDrop(vlt::ui::ControlHost& host, const std::string& use);
  vlt::ui::DropList& billingTypeDrop(vlt::ui::ControlHost& host, const std::string& use);
  // The "Job Dates" drop and its day-number range, disabled for "No Job Date
  // Limit".
  RangeFields& jobDates(vlt::ui::ControlHost& dropHost, vlt::ui::ControlHost& rangeHost, const std::string& dropUse,
                        const std::string& rangeName, bool toFollowsFrom);
  // The departments' group and list ("?DepartmentGroup", "?Departments").
  vlt::ui::Group& departments(vlt::ui::ControlHost& host, std::string caption, std::string prompt = {});
  // The "Project Manager" and "Superintendent" drops with their prompts.
  void managerDrops(vlt::ui::ControlHost& host);

  // --- hooks ---
  virtual void setDefaults(vlt::tables::JCLimitsRecord& definition) = 0;
  // When the window opens, after the company record is read, before the
  // record is shown.
  virtual void opening() {}
  // The kind's part of showing the record: its enable rules, descriptions.
  virtual void showOptions() {}
  // The kind's window choices into the record (OK and Save and Print).
  virtual void storeOptions() {}
  // What OK alone does before the row is saved.
  virtual void okSteps() {}
  // One of the kind's controls accepted while the definition may be changed;
  // false: not the kind's.
  virtual bool optionAccepted(const vlt::ui::Control* control) { return false; }
  // An event the kind takes before the base looks at it.
  virtual bool takeEvent(const vlt::ui::Event& event) { return false; }
  // Save and Print's run; the limit ID already stands in REPORTFILTER.
  virtual void print() = 0;

  // --- for the kind ---
  bool editing() const { return form_.request() != vlt::ui::ViewRecord; }
  const std::string& caption() const { return kind_.caption; }
  std::string user() const;
  vlt::ui::Entry& titleEntry() { return *head_.title; }
  // Every range, calendar and drop shows the record's values again.
  void showRecord();

 private:
  struct Range {
    RangeFields fields;
    RangeRules rules;
  };
  class DepartmentRows;

  void opened();
  void fillDepartments();
  void applyAccess();
  void showBarColor();
  void storeWindowChoices();
  bool okPressed();
  void saveAndPrintPressed();
  void loadDefaults();
  void chooseBarColor();
  bool pressLookup(const vlt::ui::Event& event);
  void entering(const vlt::ui::Event& event);
  bool fieldAccepted(const vlt::ui::Control* field);
  bool lookupPressed(const vlt::ui::Control* button);
  bool baseAccepted(const vlt::ui::Control* control);

  LimitsFormKind kind_;
  vlt::ui::FormWindow form_;
  vlt::ui::Button* topDefaults_ = nullptr;
  DefinitionAccess access_;
  ManagerChoices managers_;
  std::unique_ptr<DepartmentRows> departments_;
  vlt::ui::DateCalendars calendars_;
  std::vector<std::unique_ptr<Range>> ranges_;
  struct ListButton {
    vlt::ui::Button* button;
    std::string listType;
    bool userDefined;
  };
  std::vector<ListButton> listButtons_;
  std::vector<vlt::ui::Group*> lockedGroups_;
  std::string category_, billingType_, jobDateKind_;

  DefinitionHead head_;
  DefinitionButtons buttons_;
  vlt::ui::Sheet* sheet_ = nullptr;
  vlt::ui::DropList* categoryDrop_ = nullptr;
  vlt::ui::DropList* billingDrop_ = nullptr;
  vlt::ui::DropList* jobDateDrop_ = nullptr;
  RangeFields* jobDateRange_ = nullptr;
  vlt::ui::Group* departmentGroup_ = nullptr;
  vlt::ui::List* departmentList_ = nullptr;
  vlt::ui::Prompt* managerPrompt_ = nullptr;
  vlt::ui::Prompt* superintendentPrompt_ = nullptr;
  vlt::ui::DropList* manager_ = nullptr;
  vlt::ui::DropList* superintendent_ = nullptr;
  vlt::ui::Button* barColor_ = nullptr;
};

}  // namespace vltjc
