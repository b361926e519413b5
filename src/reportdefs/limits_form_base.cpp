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
#include "reportdefs/analysis_definition_choices.h"
#include "reportdefs/company_captions.h"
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

void pickDayNumber(vlt::data::DECIMAL<7, 0>& day) {
  if (const std::optional<std::int32_t> chosen = ui::selectDate(static_cast<std::int32_t>(day.value().toInt64())))
    day = vlt::Decimal(*chosen);
}

}  // namespace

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
  rules.toFills = true;
  rules.changed = std::move(changed);
  return rules;
}

RangeRules jobDateRangeRules(vlt::data::DECIMAL<7, 0>& from, vlt::data::DECIMAL<7, 0>& to, bool toFollowsFrom) {
  RangeRules rules;
  rules.lookUp = [&from, &to](bool isFrom) {
    pickDayNumber(isFrom ? from : to);
    return true;
  };
  rules.lookUpFills = false;
  if (toFollowsFrom)
    rules.fillTo = [&from, &to] {
      if (to.value().isZero()) to = from.value();
    };
  return rules;
}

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
  std::vector<Department> rows;
  std::size_t count() const override { return rows.size(); }
  ui::Row row(std::size_t position) const override {
    const Department& d = rows.at(position - 1);
    return ui::Row{{ui::Cell(d.id), ui::Cell(d.description)}};
  }
};

LimitsFormBase::LimitsFormBase(LimitsFormKind kind)
    : kind_(std::move(kind)), form_(kind_.caption, JCLimits), departments_(std::make_unique<DepartmentRows>()) {
  form_.setProcedure(kind_.procedure);
  form_.setIcon(vlt::suite::GNAME() == "Pellmont Accounting" ? "~jcpellmont.ico" : "jc.ico");
  form_.help(kind_.help(""));
  form_.spellCheck().calculator().useUserFont();
  form_.primeFields = [this] { setDefaults(JCL); };
  form_.deleteWith([this] {
    const vlt::Result<void> deleted = deleteDefinition(JCL.LimitID);
    if (!deleted) ui::Message(deleted.error().message, kind_.caption, ui::Icon::Exclamation);
    return deleted.ok();
  });

  form_.prompt("Report Title");
  title_ = &form_.entry(JCL.ReportTitle, "@s40").setUse("?JCL:ReportTitle");
  form_.prompt("User");
  owner_ = &form_.dropList(JCL.USERID).setUse("?JCL:USERID");
  lock_ = &form_.check("Lock", JCL.LOCKED).setUse("?JCL:LOCKED");
  sheet_ = &form_.sheet().setUse("?Sheet");
}

LimitsFormBase::~LimitsFormBase() = default;

std::string LimitsFormBase::user() const { return vlt::clip(vlt::suite::USERID().str()); }

void LimitsFormBase::finishButtons(const std::vector<ui::Entry*>& autoEntries) {
  loadDefaults_ = &form_.button("Load Defaults").setUse("?LoadDefaults");
  savePrint_ = &form_.button("Save and &Print").setUse("?SaveAndPrint");
  ok_ = &form_.button("&OK").setUse("?OK");
  ok_->setDefault();
  form_.button("&Cancel").setUse("?Cancel");
  help_ = &form_.button("&Help").setUse("?Help");
  form_.okButton(*ok_);
  form_.autoEntry(kind_.procedure, std::vector<ui::Control*>(autoEntries.begin(), autoEntries.end()), ok_);
  form_.textCaseMenu({{title_, "ReportTitle"}}, ui::keys::MouseLeft2);
  form_.alert(ui::keys::MouseRight);
}

ui::Group& LimitsFormBase::lockedGroup(ui::Group& group) {
  lockedGroups_.push_back(&group);
  return group;
}

RangeFields& LimitsFormBase::range(ui::ControlHost& host, ui::Binding from, ui::Binding to, std::string_view picture,
                                   const std::string& name, RangeRules rules) {
  RangeFields fields;
  host.prompt("From");
  fields.from = &host.entry(from, picture).setUse("?" + name + "From");
  fields.fromLookup = &host.button("...").setUse("?Lookup" + name + "From");
  host.prompt("To");
  fields.to = &host.entry(to, picture).setUse("?" + name + "To");
  fields.toLookup = &host.button("...").setUse("?Lookup" + name + "To");
  return range(fields, std::move(rules));
}

RangeFields& LimitsFormBase::range(RangeFields fields, RangeRules rules) {
  fields.from->alert(ui::keys::F2);
  fields.to->alert(ui::keys::F2);
  ranges_.push_back(std::make_unique<Range>(Range{fields, std::move(rules)}));
  return ranges_.back()->fields;
}

ui::Entry& LimitsFormBase::calendar(ui::ControlHost& host, vlt::data::DATE& date, const std::string& entryUse,
                                    const std::string& buttonUse) {
  return calendars_.add(host, date, entryUse, buttonUse);
}

ui::Button& LimitsFormBase::listEditor(ui::ControlHost& host, std::string caption, const std::string& use,
                                       std::string_view listType) {
  ui::Button& button = host.button(std::move(caption)).setUse(use);
  listButtons_.push_back({&button, std::string(listType), false});
  return button;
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
  categoryDrop_ = &host.dropList(category_, limitsFormDropChoices(kJobCategories)).setUse(use);
  return *categoryDrop_;
}

ui::DropList& LimitsFormBase::billingTypeDrop(ui::ControlHost& host, const std::string& use) {
  billingDrop_ = &host.dropList(billingType_, limitsFormDropChoices(kJobBillingTypes)).setUse(use);
  return *billingDrop_;
}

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
  departmentList_ =
      &departmentGroup_->list({ui::Column("Department", 40), ui::Column("Description", 120)}, departments_.get())
           .setUse("?Departments");
  return *departmentGroup_;
}

void LimitsFormBase::managerDrops(ui::ControlHost& host) {
  managerPrompt_ = &host.prompt("Project Manager");
  manager_ = &host.dropList(JCL.ManagerName).setUse("?JCL:ManagerName");
  superintendentPrompt_ = &host.prompt("Superintendent");
  superintendent_ = &host.dropList(JCL.SuperintendentName).setUse("?JCL:SuperintendentName");
}

void LimitsFormBase::hideRange(const RangeFields& fields, bool hidden) {
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{fields.from, fields.to, fields.fromLookup, fields.toLookup})
    control->hide(hidden);
}

void LimitsFormBase::disableRange(const RangeFields& fields, bool disabled) {
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{fields.from, fields.to, fields.fromLookup, fields.toLookup})
    control->disable(disabled);
}

void LimitsFormBase::opened() {
  std::string title = definitionFormTitle(form_.request(), kind_.noun, JCL);
  if (form_.request() == ui::DeleteRecord) title = "  (" + vlt::clip(JCL.ReportTitle.str()) + ")";
  form_.setTitle(title);
  SYS = SystemsRecord{};
  if (Systems.setFileOrder() == 0) (void)Systems.next();
  if (JCL.USERID.empty()) JCL.USERID = user();
  opening();
  if (managerPrompt_ != nullptr) {
    const RoleTitles titles = roleTitles();
    managerPrompt_->setText(titles.projectManager);
    superintendentPrompt_->setText(titles.superintendent);
  }

  std::vector<ui::Choice> users;
  if (USERFILE.setFileOrder() == 0)
    while (USERFILE.next() == 0) users.emplace_back(USR.USERID.str());
  owner_->setChoices(std::move(users));
  const vlt::Result<DefinitionAccess> access = definitionAccess(JCL, user());
  if (!access) ui::Message(access.error().message, kind_.caption, ui::Icon::Exclamation);
  // Unknown access is no access: look, print, change nothing.
  access_ = access ? access.value() : DefinitionAccess{false, true};
  fillDepartments();
  showRecord();
  applyAccess();
}

// The window's own choices and everything that follows the record's values.
void LimitsFormBase::showRecord() {
  category_ = jobCategoryText(JCL);
  billingType_ = jobBillingTypeText(JCL);
  jobDateKind_ = jobDateKindText(JCL);
  if (departmentList_ != nullptr && SYS.UseDepartments != 0) {
    // The department shared by the kinds that print for one: JCL:NameFrom.
    const std::optional<std::size_t> row = departmentRow(departments_->rows, JCL.NAMEFROM.str());
    if (!row) JCL.NAMEFROM = "All";
    departmentList_->select(row.value_or(0) + 1);
  }
  if (manager_ != nullptr) fillManagers();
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
    departments_->rows = {Department{"All", ""}};
    return;
  }
  departments_->rows = std::move(choices).value();
}

void LimitsFormBase::fillManagers() {
  if (vlt::clip(JCL.ManagerName.str()).empty()) JCL.ManagerName = "All";
  if (vlt::clip(JCL.SuperintendentName.str()).empty()) JCL.SuperintendentName = "All";
  managers_ = managerChoices();
  keepStoredManager(managers_.managers, JCL.ManagerID, JCL.ManagerName.str());
  keepStoredManager(managers_.superintendents, JCL.SuperintendentID, JCL.SuperintendentName.str());
  manager_->setChoices(managerDropChoices(managers_.managers));
  superintendent_->setChoices(managerDropChoices(managers_.superintendents));
}

void LimitsFormBase::applyAccess() {
  const bool locked = access_.lockedByOther || form_.request() == ui::ViewRecord;
  for (ui::Group* group : lockedGroups_) group->disable(locked);
  loadDefaults_->disable(locked);
  title_->disable(access_.lockedByOther);
  owner_->disable(locked || !access_.mayChangeOwnership());
  lock_->disable(locked || !access_.mayChangeOwnership());
}

void LimitsFormBase::showBarColor() {
  if (barColor_ == nullptr) return;
  ui::Colors colors;
  if (JCL.BarColor >= 1) colors.background = vlt::Rgb::fromWindows(static_cast<std::uint32_t>(JCL.BarColor));
  barColor_->setColors(colors);
}

// The choices the window keeps apart from the record, into the record.
void LimitsFormBase::storeWindowChoices() {
  if (departmentList_ != nullptr && SYS.UseDepartments != 0 && !departments_->rows.empty())
    JCL.NAMEFROM = departments_->rows.at(departmentList_->selection() - 1).id;
  if (categoryDrop_ != nullptr) storeJobCategory(JCL, category_);
  if (billingDrop_ != nullptr) storeJobBillingType(JCL, billingType_);
  storeOptions();
}

// False: OK saves nothing (the definition is another user's, locked).
bool LimitsFormBase::okPressed() {
  if (access_.lockedByOther) return false;
  storeWindowChoices();
  okSteps();
  return true;
}

void LimitsFormBase::saveAndPrintPressed() {
  const bool store = access_.mayChangeOptions() && form_.request() != ui::ViewRecord;
  if (store) storeWindowChoices();
  const bool printed = saveAndPrint(store, [this] { print(); }, kind_.onFailedWrite);
  if (printed) showRecord();
}

void LimitsFormBase::loadDefaults() {
  if (!loadDefinitionDefaults(JCL, [this](JCLimitsRecord& d) { setDefaults(d); }, kind_.listRows)) return;
  // The drops follow the record: what they show is what the next save stores.
  showRecord();
}

void LimitsFormBase::chooseBarColor() {
  vlt::suite::DecimalVariable() = vlt::Decimal(JCL.BarColor);
  vlt::suite::READABILITYBARS();
  JCL.BarColor = static_cast<std::int32_t>(vlt::suite::DecimalVariable().value().toInt64());
  showBarColor();
}

// F2 in a field presses its look-up button.
bool LimitsFormBase::pressLookup(const ui::Event& event) {
  if (!event.is(ui::EventKind::AlertKey) || event.key != ui::keys::F2) return false;
  for (const std::unique_ptr<Range>& range : ranges_) {
    if (event.control == range->fields.from) form_.post(ui::EventKind::Accepted, range->fields.fromLookup);
    if (event.control == range->fields.to) form_.post(ui::EventKind::Accepted, range->fields.toLookup);
  }
  return true;
}

// Entering an empty "To" fills it from its "From".
void LimitsFormBase::entering(const ui::Event& event) {
  for (const std::unique_ptr<Range>& range : ranges_) {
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
    if (!from && field != range->fields.to) continue;
    if (rules.check && !rules.check(from)) return false;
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
    const bool chosen = rules.lookUp && rules.lookUp(from);
    if (chosen && rules.lookUpFills && (from || rules.toFills) && rules.fillTo) rules.fillTo();
    if (rules.changed) rules.changed();
    return true;
  }
  return false;
}

// The base's own controls; false: none of them.
bool LimitsFormBase::baseAccepted(const ui::Control* control) {
  if (control == nullptr) return false;
  if (control == jobDateDrop_) {
    storeJobDateKind(JCL, jobDateKind_);
    disableRange(*jobDateRange_, JCL.SELECTEDJOURNALS == 0);
  } else if (control == manager_) {
    chooseManager(*manager_, managers_.managers, JCL.ManagerName, JCL.ManagerID);
  } else if (control == superintendent_) {
    chooseManager(*superintendent_, managers_.superintendents, JCL.SuperintendentName, JCL.SuperintendentID);
  } else if (control == barColor_) {
    chooseBarColor();
  } else if (control == loadDefaults_) {
    loadDefaults();
  } else {
    for (const ListButton& list : listButtons_) {
      if (control != list.button) continue;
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
  const bool changing = editing();
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      opened();
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    // A view's fields are read-only: its calendars store nothing, its look-up
    // buttons are passed over below.
    if (calendars_.take(*event)) continue;
    if (pressLookup(*event)) continue;
    if (takeEvent(*event)) continue;
    if (event->is(ui::EventKind::Selected)) {
      if (changing) entering(*event);
      continue;
    }
    if (event->accepted(*help_)) {
      const ui::Tab* shown = sheet_->currentTab();
      form_.help(kind_.help(shown ? shown->text() : ""));
      form_.pressKey(ui::keys::F1);
      continue;
    }
    if (event->accepted(*savePrint_)) {
      saveAndPrintPressed();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == ok_ && !form_.acceptingAll()) {
      if (!okPressed()) {
        form_.refuse();
        form_.close();
      }
      continue;
    }
    if (!changing) continue;
    const ui::Control* control = event->control;
    if (baseAccepted(control) || optionAccepted(control)) continue;
    if (!lookupPressed(control) && !form_.acceptingAll() && !fieldAccepted(control))
      form_.select(*event->control);
  }
}

}  // namespace vltjc
