// The shared part of the saved-definition forms (see limits_form_base.h).
#include "reportdefs/limits_form_base.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

#include "frame/frame.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/readability_bars.h"
#include "platform/ui/date_dialog.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_choices.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_window.h"
#include "reportdefs/limit_list_editor.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

template <std::size_t N>
std::vector<ui::Choice> limitsFormDropChoices(const std::array<std::string_view, N>& texts) {
  std::vector<ui::Choice> choices;
  for (const std::string_view text : texts) choices.emplace_back(std::string(text));
  return choices;
}

// The calendar opens on the field's present day, and closing it without a choice leaves the day as
// it was.
void pickDayNumber(vlt::data::DECIMAL<7, 0>& day) {
  if (const std::optional<std::int32_t> chosen = ui::selectDate(static_cast<std::int32_t>(day.value().toInt64())))
    day = vlt::Decimal(*chosen);
}

}  // namespace

// The bound value becomes 0 for all, 1 for a range and 2 for a list. The radios get use names only
// when a name is given: "Job" makes "?JobAll", "?JobRange" and "?JobList".
ui::OptionGroup& selectionChoice(ui::ControlHost& host, ui::Binding value, const std::string& use,
                                 const SelectionRadios& radios) {
  ui::OptionGroup& choice = host.option("", value).setUse(use);
  ui::Radio& all = choice.radio(radios.all, "0");
  ui::Radio& range = choice.radio(radios.range, "1");
  ui::Radio& list = choice.radio(radios.list, "2");
  if (!radios.name.empty()) {
    all.setUse("?" + radios.name + "All");
    range.setUse("?" + radios.name + "Range");
    list.setUse("?" + radios.name + "List");
  }
  return choice;
}

// The name builds the four use names: "Job" gives "?JobFrom", "?LookupJobFrom", "?JobTo" and
// "?LookupJobTo". Both entries send F2 as an alert key, which pressRangeLookup turns into a press
// of the button beside them.
RangeFields layOutRange(ui::ControlHost& host, ui::Binding from, ui::Binding to, std::string_view picture,
                        const std::string& name, RangePrompts prompts) {
  RangeFields fields;
  host.prompt(std::move(prompts.from));
  fields.from = &host.entry(from, picture).setUse("?" + name + "From");
  fields.from->alert(ui::keys::F2);
  fields.fromLookup = &host.button("...").setUse("?Lookup" + name + "From");
  host.prompt(std::move(prompts.to));
  fields.to = &host.entry(to, picture).setUse("?" + name + "To");
  fields.to->alert(ui::keys::F2);
  fields.toLookup = &host.button("...").setUse("?Lookup" + name + "To");
  return fields;
}

// The look-up buttons go with their entries, so a hidden range cannot still be filled through a
// button.
void hideRange(const RangeFields& fields, bool hidden) {
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{fields.from, fields.to, fields.fromLookup, fields.toLookup})
    control->hide(hidden);
}

void disableRange(const RangeFields& fields, bool disabled) {
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{fields.from, fields.to, fields.fromLookup, fields.toLookup})
    control->disable(disabled);
}

// Posts the press as an Accepted event, so F2 and a click on the button take the same path through
// lookupPressed. An F2 alert counts as handled even when it comes from a control in none of the
// ranges.
bool pressRangeLookup(ui::FormWindow& form, const ui::Event& event, const std::vector<const RangeFields*>& ranges) {
  if (!event.is(ui::EventKind::AlertKey) || event.key != ui::keys::F2) return false;
  for (const RangeFields* range : ranges) {
    if (event.control == range->from) form.post(ui::EventKind::Accepted, range->fromLookup);
    if (event.control == range->to) form.post(ui::EventKind::Accepted, range->toLookup);
  }
  return true;
}

// At most one of the two is usable: the range for kSelectRange, the list button for kSelectList,
// and neither for any other choice. Whether the unused one disappears or is greyed depends on the
// form's layout.
void showSelection(const SelectionFields& fields, std::uint8_t chosen, Unchosen unchosen) {
  const bool hidden = unchosen == Unchosen::Hidden;
  if (hidden)
    hideRange(*fields.range, chosen != kSelectRange);
  else
    disableRange(*fields.range, chosen != kSelectRange);
  if (hidden)
    fields.list->hide(chosen != kSelectList);
  else
    fields.list->disable(chosen != kSelectList);
}

// The noun goes into the middle caption only: "AP" gives "Include from ALL AP batches". The stored
// value is 0, 1 or 2 in the order of the radios.
ui::OptionGroup& unpostedBatchesChoice(ui::ControlHost& host, std::string caption, ui::Binding value,
                                       const std::string& use, std::string_view noun) {
  ui::OptionGroup& choice = host.option(std::move(caption), value).setUse(use);
  choice.radio("Do Not include", "0");
  choice.radio("Include from ALL " + std::string(noun) + " batches", "1");
  choice.radio("Include only from non-repeating batches", "2");
  return choice;
}

// The rules keep references to the two bounds, not copies, so the fields must live as long as the
// rules. Filling "To" never replaces a value that is already there.
RangeRules jobRangeRules(vlt::Text<10>& from, vlt::Text<10>& to) {
  RangeRules rules;
  rules.check = [&from, &to](bool isFrom) { return jobAccepted(isFrom ? from : to); };
  rules.lookUp = [&from, &to](bool isFrom) { return lookUpJob(isFrom ? from : to); };
  rules.fillTo = [&from, &to] {
    if (to.empty()) to = from;
  };
  return rules;
}

RangeRules customerRangeRules(std::uint32_t& from, std::uint32_t& to) {
  RangeRules rules;
  rules.check = [&from, &to](bool isFrom) { return customerAccepted(isFrom ? from : to); };
  rules.lookUp = [&from, &to](bool isFrom) { return lookUpCustomer(isFrom ? from : to); };
  rules.fillTo = [&from, &to] {
    // A customer number of 0 stands for a blank field.
    if (to == 0) to = from;
  };
  return rules;
}

RangeRules periodRangeRules(vlt::data::DECIMAL<5, 0>& from, vlt::data::DECIMAL<5, 0>& to,
                            std::function<void()> changed) {
  RangeRules rules;
  rules.check = [&from, &to](bool isFrom) { return periodAccepted(isFrom ? from : to); };
  rules.lookUp = [&from, &to](bool isFrom) { return lookUpPeriod(isFrom ? from : to); };
  rules.fillTo = [&from, &to] {
    if (to.value().isZero()) to = from.value();
  };
  // Leaving "To" blank also fills it here, where job and customer ranges fill it only on entering
  // "To", accepting "From" or looking "From" up.
  rules.toFills = true;
  rules.changed = std::move(changed);
  return rules;
}

// Has no check, so any day number is accepted. Only when toFollowsFrom is set does a "To" of 0
// take the day in "From", for instance when the cursor enters "To".
RangeRules jobDateRangeRules(vlt::data::DECIMAL<7, 0>& from, vlt::data::DECIMAL<7, 0>& to, bool toFollowsFrom) {
  RangeRules rules;
  rules.lookUp = [&from, &to](bool isFrom) {
    pickDayNumber(isFrom ? from : to);
    return true;
  };
  // The look-up reports true even when the calendar was closed without a choice, so a press of the
  // button must not fill "To" by itself.
  rules.lookUpFills = false;
  if (toFollowsFrom)
    rules.fillTo = [&from, &to] {
      if (to.value().isZero()) to = from.value();
    };
  return rules;
}

SelectionRange jobSelectionRange() {
  // The entries and the rules are tied to the same two JCL fields, so what is typed is what the
  // rules check and fill.
  return {JCL.JobFrom, JCL.JobTo, "@s10", "Job", jobRangeRules(JCL.JobFrom, JCL.JobTo)};
}

SelectionRange customerSelectionRange() {
  return {JCL.REFFROM, JCL.REFTO, "@n_8b", "Customer", customerRangeRules(JCL.REFFROM, JCL.REFTO)};
}

SelectionRange costCodeSelectionRange(std::string name) {
  return {JCL.CostCodeFrom, JCL.CostCodeTo, "@s10", std::move(name),
          costCodeRangeRules(JCL.CostCodeFrom, JCL.CostCodeTo)};
}

// The list type given here is the one listEditor keeps and later passes to UPDATELIMLIST.
SelectionList jobSelectionList() { return {"Edit Job List", "?EditJobList", list_type::Jobs}; }

SelectionList customerSelectionList() { return {"Edit Customer List", "?EditCustomerList", list_type::Customers}; }

SelectionList costCodeSelectionList() { return {"Edit Code List", "?EditCodeList", list_type::CostCodes}; }

// Opens the tables in the order given and stops at the first that fails, telling the user which
// one and setting a cancelled response. On false the caller must not go on to build its form.
bool openLimitsFormTables(std::string_view procedure, std::initializer_list<vlt::data::FileBase*> files) {
  for (vlt::data::FileBase* file : files)
    if (file->ensureOpen() != 0) {
      (void)ui::takeRequest();
      ui::Message(vlt::errorText() + " Opening " + file->name(), std::string(procedure), ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return false;
    }
  return true;
}

// The departments' list: ID and description.
class LimitsFormBase::DepartmentRows : public ui::RowSource {
 public:
  // Filled by fillDepartments; showRecord and storeWindowChoices match the list's selection to it
  // by row number.
  std::vector<Department> rows;
  std::size_t count() const override { return rows.size(); }
  ui::Row row(std::size_t position) const override {
    const Department& d = rows.at(position - 1);
    return ui::Row{{ui::Cell(d.id), ui::Cell(d.description)}};
  }
};

// The initialisers read kind_ because the parameter has been moved from, which requires kind_ to
// be declared ahead of form_ in the class. The sheet is left empty for the particular form to
// fill, and the closing row of buttons comes later from finishButtons.
LimitsFormBase::LimitsFormBase(LimitsFormKind kind)
    : kind_(std::move(kind)), form_(kind_.caption, JCLimits), departments_(std::make_unique<DepartmentRows>()) {
  setUpDefinitionWindow(
      form_, {.procedure = kind_.procedure, .help = kind_.help(""), .caption = kind_.caption, .prime = [this] {
                setDefaults(JCL);
              }});
  form_.spellCheck().calculator().useUserFont();
  head_ = addDefinitionHead(form_);
  // Stays null when the form has no such button at the top; finishButtons hands it on to
  // addDefinitionButtons either way.
  if (kind_.loadDefaultsAtTop) topDefaults_ = &addLoadDefaults(form_);
  sheet_ = &form_.sheet().setUse("?Sheet");
}

// Defined here rather than in the header because destroying departments_ needs the full
// DepartmentRows type, which only this file has.
LimitsFormBase::~LimitsFormBase() = default;

std::string LimitsFormBase::user() const { return vlt::clip(vlt::suite::USERID().str()); }

// Must be called before run(), because run() and applyAccess use the buttons that are set here.
void LimitsFormBase::finishButtons(const std::vector<ui::Entry*>& autoEntries) {
  buttons_ = addDefinitionButtons(form_, topDefaults_);
  form_.autoEntry(kind_.procedure, std::vector<ui::Control*>(autoEntries.begin(), autoEntries.end()), buttons_.ok);
  form_.textCaseMenu({{head_.title, "ReportTitle"}}, ui::keys::MouseLeft2);
  if (kind_.fieldHistory) form_.useHistory();
  form_.alert(ui::keys::MouseRight);
}

// Remembers the group so that applyAccess can lock it along with the Load Defaults button, and
// returns it so that the call can wrap the group's creation.
ui::Group& LimitsFormBase::lockedGroup(ui::Group& group) {
  lockedGroups_.push_back(&group);
  return group;
}

// This overload and the next lay out the controls and end in the one that takes finished fields,
// so every range is registered in the same place.
RangeFields& LimitsFormBase::range(ui::ControlHost& host, ui::Binding from, ui::Binding to, std::string_view picture,
                                   const std::string& name, RangeRules rules, RangePrompts prompts) {
  return range(layOutRange(host, from, to, picture, name, std::move(prompts)), std::move(rules));
}

RangeFields& LimitsFormBase::range(ui::ControlHost& host, SelectionRange bounds, RangePrompts prompts) {
  return range(host, bounds.from, bounds.to, bounds.picture, bounds.name, std::move(bounds.rules), std::move(prompts));
}

RangeFields& LimitsFormBase::range(RangeFields fields, RangeRules rules) {
  // Set here as well as in layOutRange, so that fields laid out in another way also answer to F2.
  fields.from->alert(ui::keys::F2);
  fields.to->alert(ui::keys::F2);
  // Each range is allocated on its own so that the returned reference stays valid while ranges_
  // grows; jobDateRange_ and SelectionFields keep pointers to it.
  ranges_.push_back(std::make_unique<Range>(Range{fields, std::move(rules)}));
  return ranges_.back()->fields;
}

// Only groups the choice with its range and list button; the form calls showSelection itself to
// show the part that fits the choice.
SelectionFields LimitsFormBase::selection(ui::ControlHost& host, ui::OptionGroup& choice, SelectionRange bounds,
                                          const SelectionList& list) {
  SelectionFields fields;
  fields.choice = &choice;
  fields.range = &range(host, std::move(bounds));
  fields.list = &listEditor(host, list);
  return fields;
}

// Returns the check box and the group of dates without linking them, so enabling the group when
// the box is ticked is left to the caller.
DateSelection LimitsFormBase::dateSelection(ui::ControlHost& host, ui::Binding selected) {
  DateSelection made;
  made.check = &host.check("Select Dates:", selected).setUse("?JCL:SELECTEDDATES");
  made.fields = &host.group("").setUse("?DateFields");
  made.fields->prompt("From");
  made.from = &calendar(*made.fields, JCL.DATEFROM, "?DateFrom", "?CalendarDateFrom");
  made.fields->prompt("To");
  made.to = &calendar(*made.fields, JCL.DATETO, "?DateTo", "?CalendarDateTo");
  return made;
}

CheckedFields LimitsFormBase::periodSelection(ui::ControlHost& host, ui::Binding selected,
                                              std::function<void()> changed) {
  CheckedFields made;
  made.check = &host.check("Select Fiscal Periods:", selected).setUse("?JCL:SELECTEDFP");
  made.fields = &host.group("").setUse("?PeriodFields");
  // The callback goes into the range's rules and runs when "To" is entered, when an accepted bound
  // passes its check and after a look-up, even if no value has changed.
  range(*made.fields, JCL.FPFROM, JCL.FPTO, "@n5b", "Period",
        periodRangeRules(JCL.FPFROM, JCL.FPTO, std::move(changed)));
  return made;
}

ui::Entry& LimitsFormBase::calendar(ui::ControlHost& host, vlt::data::DATE& date, const std::string& entryUse,
                                    const std::string& buttonUse) {
  // Registering the date with calendars_ is what lets run() pass the button's events to it.
  return calendars_.add(host, date, entryUse, buttonUse);
}

ui::Button& LimitsFormBase::listEditor(ui::ControlHost& host, std::string caption, const std::string& use,
                                       std::string_view listType) {
  ui::Button& button = host.button(std::move(caption)).setUse(use);
  // The last member selects the editor in baseAccepted: false opens UPDATELIMLIST, true opens
  // BROWSELIMLISTUD.
  listButtons_.push_back({&button, std::string(listType), false});
  return button;
}

ui::Button& LimitsFormBase::listEditor(ui::ControlHost& host, const SelectionList& list) {
  return listEditor(host, list.caption, list.use, list.listType);
}

ui::Button& LimitsFormBase::userDefinedEditor(ui::ControlHost& host, std::string caption, const std::string& use,
                                              std::string_view listType) {
  ui::Button& button = host.button(std::move(caption)).setUse(use);
  listButtons_.push_back({&button, std::string(listType), true});
  return button;
}

ui::Button& LimitsFormBase::barColorButton(ui::ControlHost& host) {
  barColor_ = &host.button("").setUse("?BarColor");
  barColor_->setTip("Readability Bar Color");
  return *barColor_;
}

ui::DropList& LimitsFormBase::categoryDrop(ui::ControlHost& host, const std::string& use) {
  // The drop is bound to category_ and not to the record. showRecord sets the text from JCL, and
  // storeWindowChoices writes it back only when the definition is stored.
  categoryDrop_ = &host.dropList(category_, limitsFormDropChoices(kJobCategories)).setUse(use);
  return *categoryDrop_;
}

ui::DropList& LimitsFormBase::billingTypeDrop(ui::ControlHost& host, const std::string& use) {
  billingDrop_ = &host.dropList(billingType_, limitsFormDropChoices(kJobBillingTypes)).setUse(use);
  return *billingDrop_;
}

// Unlike the category, the kind of date goes into the record as soon as it is chosen, because the
// range is enabled by JCL.SELECTEDJOURNALS. The dates themselves are kept in JCL.JOURNALFROM and
// JCL.JOURNALTO.
RangeFields& LimitsFormBase::jobDates(ui::ControlHost& dropHost, ui::ControlHost& rangeHost,
                                      const std::string& dropUse, const std::string& rangeName, bool toFollowsFrom) {
  jobDateDrop_ = &dropHost.dropList(jobDateKind_, limitsFormDropChoices(kJobDateKinds)).setUse(dropUse);
  jobDateRange_ = &range(rangeHost, JCL.JOURNALFROM, JCL.JOURNALTO, "@d1b", rangeName,
                         jobDateRangeRules(JCL.JOURNALFROM, JCL.JOURNALTO, toFollowsFrom));
  return *jobDateRange_;
}

ui::Group& LimitsFormBase::departments(ui::ControlHost& host, std::string caption, std::string prompt) {
  departmentGroup_ = &host.group(std::move(caption)).setUse("?DepartmentGroup");
  if (!prompt.empty()) departmentGroup_->prompt(std::move(prompt));
  // The list reads from departments_, which has no rows until fillDepartments runs as the window
  // opens.
  departmentList_ =
      &departmentGroup_->list({ui::Column("Department", 40), ui::Column("Description", 120)}, departments_.get())
           .setUse("?Departments");
  return *departmentGroup_;
}

void LimitsFormBase::managerDrops(ui::ControlHost& host) {
  // The captions are only initial ones: opened() replaces them with the titles that roleTitles()
  // returns. All four controls are set together, so testing one pointer for null is enough for its
  // partner as well.
  managerPrompt_ = &host.prompt("Project Manager");
  manager_ = &host.dropList(JCL.ManagerName).setUse("?JCL:ManagerName");
  superintendentPrompt_ = &host.prompt("Superintendent");
  superintendent_ = &host.dropList(JCL.SuperintendentName).setUse("?JCL:SuperintendentName");
}

// Order matters here: the system record is read before the departments that depend on it, the
// departments are filled before showRecord selects one, and access is applied last so that the
// earlier steps cannot enable a locked control again.
void LimitsFormBase::opened() {
  std::string title = definitionFormTitle(form_.request(), kind_.noun, JCL);
  // A deletion shows just the report title in brackets, in place of the usual form title.
  if (form_.request() == ui::DeleteRecord) title = "  (" + vlt::clip(JCL.ReportTitle.str()) + ")";
  form_.setTitle(title);
  // Resetting first means that SYS holds default values, not those of an earlier read, when
  // Systems has no record to give.
  SYS = SystemsRecord{};
  if (Systems.setFileOrder() == 0) (void)Systems.next();
  // A definition without an owner gets the current user before ownersAndAccess decides who may
  // change it.
  if (JCL.USERID.empty()) JCL.USERID = user();
  opening();
  if (managerPrompt_ != nullptr) {
    const RoleTitles titles = roleTitles();
    managerPrompt_->setText(titles.projectManager);
    superintendentPrompt_->setText(titles.superintendent);
  }
  access_ = ownersAndAccess(*head_.owner, JCL, kind_.caption, user());
  fillDepartments();
  showRecord();
  applyAccess();
}

// The window's own choices and everything that follows the record's values.
void LimitsFormBase::showRecord() {
  // These texts must be refreshed whenever the record changes by other means than the drops, or
  // the next save would write the old choice back.
  category_ = jobCategoryText(JCL);
  billingType_ = jobBillingTypeText(JCL);
  jobDateKind_ = jobDateKindText(JCL);
  if (departmentList_ != nullptr && SYS.UseDepartments != 0) {
    // The department shared by the kinds that print for one: JCL:NameFrom.
    const std::optional<std::size_t> row = departmentRow(departments_->rows, JCL.NAMEFROM.str());
    // A department that is no longer in the list is replaced in the record too, so the record and
    // the highlighted row agree.
    if (!row) JCL.NAMEFROM = "All";
    departmentList_->select(row.value_or(0) + 1);
  }
  if (manager_ != nullptr) managers_ = showManagerChoices(JCL, *manager_, *superintendent_);
  showOptions();
  if (jobDateRange_ != nullptr) disableRange(*jobDateRange_, JCL.SELECTEDJOURNALS == 0);
  showBarColor();
}

void LimitsFormBase::fillDepartments() {
  if (departmentGroup_ == nullptr) return;
  departments_->rows.clear();
  const bool used = SYS.UseDepartments != 0;
  departmentGroup_->disable(!used);
  if (!used) return;
  vlt::Result<std::vector<Department>> choices = departmentChoices();
  if (!choices) {
    ui::Message(choices.error().message, kind_.caption, ui::Icon::Exclamation);
    // After a read error the list still offers "All", so that there is a row to select and to
    // store.
    departments_->rows = {Department{"All", ""}};
    return;
  }
  departments_->rows = std::move(choices).value();
}

// Besides the access found in opened(), a view request is passed on, so a definition the user
// could change is still shown read-only when viewed.
void LimitsFormBase::applyAccess() {
  std::vector<ui::Control*> locked(lockedGroups_.begin(), lockedGroups_.end());
  locked.push_back(buttons_.loadDefaults);
  applyDefinitionAccess(access_, form_.request() == ui::ViewRecord, head_, locked);
}

void LimitsFormBase::showBarColor() {
  if (barColor_ == nullptr) return;
  ui::Colors colors;
  // A colour below 1 leaves the button with default colours, so 0 means that no colour is chosen.
  if (JCL.BarColor >= 1) colors.background = vlt::Rgb::fromWindows(static_cast<std::uint32_t>(JCL.BarColor));
  barColor_->setColors(colors);
}

// The choices the window keeps apart from the record, into the record.
void LimitsFormBase::storeWindowChoices() {
  if (departmentList_ != nullptr && SYS.UseDepartments != 0 && !departments_->rows.empty())
    JCL.NAMEFROM = departments_->rows.at(departmentList_->selection() - 1).id;
  // Stored only when the form has the drop; a form without it leaves these record fields
  // untouched.
  if (categoryDrop_ != nullptr) storeJobCategory(JCL, category_);
  if (billingDrop_ != nullptr) storeJobBillingType(JCL, billingType_);
  storeOptions();
}

// False: OK saves nothing (the definition is another user's, locked).
bool LimitsFormBase::okPressed() {
  if (access_.lockedByOther) return false;
  // The drops go into the record first, so that okSteps works on the values that will be saved.
  storeWindowChoices();
  okSteps();
  return true;
}

void LimitsFormBase::saveAndPrintPressed() {
  // Printing is possible in a view and without the right to change options; only the storing is
  // left out then.
  const bool store = access_.mayChangeOptions() && form_.request() != ui::ViewRecord;
  if (store) storeWindowChoices();
  const bool printed = saveAndPrint(store, [this] { print(); }, kind_.onFailedWrite);
  // Brings the controls back in line with the record after a successful print.
  if (printed) showRecord();
}

void LimitsFormBase::loadDefaults() {
  // When no defaults were loaded, the window is left as it is, including choices not yet stored.
  if (!loadDefinitionDefaults(JCL, [this](JCLimitsRecord& d) { setDefaults(d); }, kind_.listRows)) return;
  // The drops follow the record: what they show is what the next save stores.
  showRecord();
}

void LimitsFormBase::chooseBarColor() {
  // DecimalVariable carries the colour both ways: it must hold the current one before
  // READABILITYBARS runs, and it is read back afterwards.
  vlt::suite::DecimalVariable() = vlt::Decimal(JCL.BarColor);
  vlt::suite::READABILITYBARS();
  JCL.BarColor = static_cast<std::int32_t>(vlt::suite::DecimalVariable().value().toInt64());
  showBarColor();
}

// F2 in a field presses its look-up button.
bool LimitsFormBase::pressLookup(const ui::Event& event) {
  std::vector<const RangeFields*> fields;
  // The pointers are used only during the call below, so the list is built afresh for each event.
  for (const std::unique_ptr<Range>& range : ranges_) fields.push_back(&range->fields);
  return pressRangeLookup(form_, event, fields);
}

// Entering an empty "To" fills it from its "From".
void LimitsFormBase::entering(const ui::Event& event) {
  for (const std::unique_ptr<Range>& range : ranges_) {
    // Only "To" fields react, and a "To" that already has a value is kept because fillTo tests for
    // a blank one.
    if (event.control != range->fields.to) continue;
    if (range->rules.fillTo) range->rules.fillTo();
    if (range->rules.changed) range->rules.changed();
  }
}

// A field left: its value checked, a blank "To" filled. False keeps the
// cursor in the field.
bool LimitsFormBase::fieldAccepted(const ui::Control* field) {
  for (const std::unique_ptr<Range>& range : ranges_) {
    const RangeRules& rules = range->rules;
    const bool from = field == range->fields.from;
    // Neither bound of this range, so the next range is tried; a control that belongs to no range
    // is accepted below.
    if (!from && field != range->fields.to) continue;
    // Returning before the fill keeps a rejected "From" from being copied into "To".
    if (rules.check && !rules.check(from)) return false;
    // Accepting "From" fills a blank "To" in every range that has a fill rule. Accepting "To" does
    // so only with toFills, so a job "To" cleared by the user can stay blank while a period "To"
    // takes the "From" value.
    if (from || rules.toFills) {
      if (rules.fillTo) rules.fillTo();
      if (rules.changed) rules.changed();
    }
    return true;
  }
  return true;
}

// A look-up button: the chosen row's key into the field, and a blank "To"
// filled as the field is accepted again.
bool LimitsFormBase::lookupPressed(const ui::Control* button) {
  for (const std::unique_ptr<Range>& range : ranges_) {
    const RangeRules& rules = range->rules;
    const bool from = button == range->fields.fromLookup;
    if (!from && button != range->fields.toLookup) continue;
    // A range without a look-up rule counts as nothing chosen, but its button press is still
    // reported as handled.
    const bool chosen = rules.lookUp && rules.lookUp(from);
    if (chosen && rules.lookUpFills && (from || rules.toFills) && rules.fillTo) rules.fillTo();
    if (rules.changed) rules.changed();
    return true;
  }
  return false;
}

// The base's own controls; false: none of them.
bool LimitsFormBase::baseAccepted(const ui::Control* control) {
  // Controls that a form does not have are null pointers here, so a null control would otherwise
  // match one of them and run its action.
  if (control == nullptr) return false;
  if (chooseManagerOf(control, manager_, superintendent_, managers_, JCL)) return true;
  if (control == jobDateDrop_) {
    storeJobDateKind(JCL, jobDateKind_);
    // The range follows the flag at once, so the dates can be typed only while a kind of date that
    // uses them is chosen.
    disableRange(*jobDateRange_, JCL.SELECTEDJOURNALS == 0);
  } else if (control == barColor_) {
    chooseBarColor();
  } else if (control == buttons_.loadDefaults) {
    loadDefaults();
  } else {
    for (const ListButton& list : listButtons_) {
      if (control != list.button) continue;
      // The editor writes its rows under the limit ID of the record now in JCL.
      if (list.userDefined)
        BROWSELIMLISTUD(JCL.LimitID, list.listType);
      else
        UPDATELIMLIST(JCL.LimitID, list.listType);
      return true;
    }
    return false;
  }
  return true;
}

void LimitsFormBase::run() {
  // Read once before the loop and used for every event; when false, fields are neither filled nor
  // checked.
  const bool changing = editing();
  while (auto event = form_.accept()) {
    // The handlers run from general to particular, and the first that takes an event ends its
    // turn. The window's own events come first, since opened() must have filled the form before
    // any control is used.
    if (takeDefinitionWindowEvent(form_, *event, [this] { opened(); })) continue;
    // A view's fields are read-only: its calendars store nothing, its look-up
    // buttons are passed over below.
    if (calendars_.take(*event)) continue;
    if (pressLookup(*event)) continue;
    if (takeEvent(*event)) continue;
    // Must be handled before the Accepted test below, which would drop it; this is where an empty
    // "To" is filled on entry.
    if (event->is(ui::EventKind::Selected)) {
      if (changing) entering(*event);
      continue;
    }
    // Help, Save and Print, and OK come before the test for changing, so they also work in a view.
    if (event->accepted(*buttons_.help)) {
      const ui::Tab* shown = sheet_->currentTab();
      // The help topic depends on the tab in front, or on an empty name when there is none; the F1
      // press then opens it.
      form_.help(kind_.help(shown ? shown->text() : ""));
      form_.pressKey(ui::keys::F1);
      continue;
    }
    if (event->accepted(*buttons_.savePrint)) {
      saveAndPrintPressed();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (takeDefinitionOk(form_, *event, *buttons_.ok, [this] { return okPressed(); })) continue;
    if (!changing) continue;
    const ui::Control* control = event->control;
    // The shared controls are tried first and the form's own second, so optionAccepted sees only
    // what the base did not take.
    if (baseAccepted(control) || optionAccepted(control)) continue;
    // The order counts: a look-up press is not checked as a field. While the form accepts all its
    // fields at once the check is skipped, so the cursor is not pulled back; otherwise a rejected
    // field is selected again.
    if (!lookupPressed(control) && !form_.acceptingAll() && !fieldAccepted(control))
      form_.select(*event->control);
  }
}

}  // namespace vltjc
