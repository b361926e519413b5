// The set-up of a demo job: its dates and state, its budget lines with their
// prices and work windows, change orders of every status, billing phases of
// its billing type, managers and crew, and the job record itself.
#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "app/demo/calendar.h"
#include "app/demo/compliance.h"
#include "app/demo/imported_budgets.h"
#include "app/demo/schedule.h"
#include "app/demo/drop_lists.h"
#include "app/demo/items.h"
#include "app/demo/job_builder.h"
#include "platform/runtime/datetime.h"

namespace vltjc::demo {

// The index counts from zero, so job 0 becomes "100001" and job 41 becomes "100042". The
// constructor takes its id_ from here, and the rows of the job carry that ID.
std::string jobId(int index) { return fmt::format("{:06d}", 100001 + index); }

// Every job gets a builder of its own, used for a single build. The numbering and payroll objects
// come in by reference and are shared between jobs, so record numbers depend on the order in which
// jobs are made, while the job's random stream depends only on the seed and the index.
JobRecords makeJob(int index, std::uint64_t seed, const Directory& directory, Numbering& numbers, Payroll& payroll) {
  return detail::JobBuilder(index, seed, directory, numbers, payroll).build();
}

namespace detail {

namespace {

using vlt::tables::JCCODRecord;
using vlt::tables::JCCOHRecord;
using vlt::tables::JCPhaseRecord;

// The job with no project manager on record.
constexpr int kUnmanagedJob = 3;

// Jobs alternate between the "Construction" and "Service" departments; the
// third job is under none.
const char* departmentOf(int index) {
  // Index 2 is the third job. The even indexes after it return to "00", so the test for 2 has to
  // come before the parity test.
  if (index == 2) return "";
  return index % 2 == 0 ? "00" : "10";
}

// Indexed by the Status values below, so names and enumerators must stay in the same order. The
// weights that planChangeOrders draws a status with follow that order too.
const char* const kStatuses[] = {"Approved", "Pending", "Internal", "Rejected"};
enum Status { Approved, Pending, Internal, Rejected };

const std::vector<std::string> kChangeDescriptions = {
    "Owner requested upgrade of lobby finishes", "Unforeseen rock in footing excavation",
    "Added circuits and outlets per RFI",        "Revised footing design per structural engineer",
    "Additional site drainage at north parking", "Delete entry canopy per owner",
    "Value engineering of ceiling grid",         "Code required fire dampers at corridors",
    "Relocate transformer pad per utility",      "Added blocking for owner equipment",
    "Extend sidewalk to new bus stop",           "Replace unsuitable soils at building pad",
    "Upgrade roof insulation to R-30",           "Additional doors and hardware at storage"};

// When in the job each division's work happens, in percent of the job's
// span: site work first, finishes last, general conditions throughout.
struct Window {
  // The first two digits of a cost code, which priceLines compares against. A code whose division
  // isn't in the table keeps the full window, 0 to 100.
  const char* division;
  int from, to;
};
const Window kWindows[] = {{"01", 0, 100}, {"02", 0, 20},  {"31", 0, 30},  {"03", 5, 45},
                           {"04", 25, 60}, {"05", 25, 65}, {"06", 30, 80}, {"07", 40, 80},
                           {"08", 45, 85}, {"09", 55, 96}, {"10", 80, 98}, {"21", 20, 95},
                           {"22", 15, 95}, {"23", 20, 95}, {"26", 15, 96}, {"32", 75, 100}};

const std::vector<std::string> kStreets = {
    "Colfax Avenue", "Alameda Avenue",  "Wadsworth Boulevard", "Main Street", "Quebec Street",  "Federal Boulevard",
    "Arapahoe Road", "Kipling Street",  "Hampden Avenue",      "Broadway",    "Santa Fe Drive", "Mississippi Avenue",
    "Parker Road",   "Union Boulevard", "Sheridan Boulevard",  "Evans Avenue"};

// One row per category, in the order of the letters in kCategories. fillHeader finds the row from
// the letter's position, so 'I' at position 2 picks from the third row. Both tables must change
// together.
const std::vector<std::string> kProjects[] = {
    // C commercial
    {"Medical Office Building", "Retail Center", "Bank Branch", "Restaurant", "Office Building", "Auto Dealership",
     "Fitness Center", "Tenant Finish"},
    // R residential
    {"Townhomes", "Apartments", "Senior Living Center", "Clubhouse"},
    // I institutional
    {"Elementary School Addition", "Library Renovation", "Church Addition", "Clinic Remodel", "Campus Commons"},
    // N industrial
    {"Distribution Center", "Manufacturing Expansion", "Warehouse", "Maintenance Shop", "Cold Storage Facility"},
    // G governmental
    {"Fire Station", "Public Works Facility", "City Hall Remodel", "Park Restrooms", "Recreation Center",
     "Water Treatment Building"}};
const char kCategories[] = "CRING";

// The terms an owner change order is paid on.
const std::vector<std::string> kChangePayments = {"With the next progress payment", "Net 30 upon approval",
                                                  "50% on start, balance on completion",
                                                  "Billed monthly with retention"};

// The first job's roofing subcontractor takes the roof's whole scope: three
// subcontract lines of one vendor, for a contract that combines them.
const char* const kRoofScope[] = {"072110", "075010", "079210"};

// Tells only whether a code belongs to the roof scope. The first job may carry the same code under
// another group, so priceLines also compares the line's group with roofGroup_ before it treats the
// line as part of the scope.
bool inRoofScope(const std::string& code) {
  return std::any_of(std::begin(kRoofScope), std::end(kRoofScope), [&](const char* c) { return code == c; });
}

const std::vector<std::string> kArchitects = {"Hollis Dunbar Architects", "Crowley + Tanaka Design",
                                              "Front Range Architecture", "Studio Ortega",
                                              "Bergstrom Partners",       "Lambert Whitaker Architects"};
const std::vector<std::string> kContacts = {"Dana Whitfield", "Chris Albright", "Pat Moreno",
                                            "Lee Harmon",     "Jordan Pace",    "Morgan Ruiz"};

// A longer text (a division's or a change order's name) as a field of
// `width` characters holds it whole: its first words that fit, without a
// word left cut or a joining word or comma left hanging at its end.
std::string wholeWordsWithin(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  // One character more than the width is taken so that a last word ending exactly at the width
  // survives. With width 15, "Owner requested upgrade" gives "Owner requested " with its space at
  // position 15, and cutting there keeps both words.
  std::string fitted = text.substr(0, width + 1);
  fitted.erase(std::min(fitted.size(), fitted.find_last_of(' ')));
  static const std::set<std::string> kJoining = {"and", "at", "for", "of", "on", "per", "the", "to", "with", "&"};
  // Dropping a joining word can lay bare a comma or another joining word, so both steps repeat
  // until neither applies. With width 30, "Revised footing design per structural engineer" is
  // first cut to "Revised footing design per", then "per" goes and "Revised footing design" is
  // left.
  for (;;) {
    while (!fitted.empty() && (fitted.back() == ',' || fitted.back() == ' ' || fitted.back() == '-'))
      fitted.pop_back();
    const std::size_t space = fitted.find_last_of(' ');
    // A text down to one word is kept even if that word is a joining one. The match is
    // case-sensitive, so a capitalised "The" or "And" stays.
    if (space == std::string::npos || !kJoining.contains(fitted.substr(space + 1))) break;
    fitted.erase(space);
  }
  return fitted;
}

}  // namespace

// Gives the place of a type in "LMSEGB", so 'S' is 2. The weight and markup arrays are laid out in
// this order, and the line sort uses it.
int costTypeIndex(char type) {
  const char* at = std::strchr(kCostTypes, type);
  // strchr also finds the terminating zero of the string, so a zero character would pass as index
  // 6 without its own test.
  if (!at || type == '\0') throw std::logic_error("not a cost type");
  return static_cast<int>(at - kCostTypes);
}

// Code, type and group run together without padding: code 072110, type S, group A gives
// "072110SA". Change-order lines, phases and bill codes refer to a budget line by this mask, and
// jobFigures matches purchase-order lines on it, so every writer must build it here.
std::string PlannedLine::entryMask() const { return (vlt::clip(code->code) + type + vlt::clip(group)).substr(0, 14); }

std::string PlannedLine::unitName() const {
  if (type == 'L' || type == 'E') return "Hours";
  return type == 'B' ? "" : code->unit;
}

std::int64_t PlannedLine::unitsFor(Cents amount) const {
  return currentBudget() ? scaled(currentUnits(), amount, currentBudget()) : 0;
}

// Fixed-width parts, 10 for the job, 10 for the code, 1 for the type and 3 for the group, so each
// part sits at a known position. jobFigures looks up the subsidiary code of ledger lines by this
// exact text, padding included.
std::string PlannedLine::recordId(const std::string& job) const {
  return vlt::Text<10>(job).padded() + vlt::Text<10>(code->code).padded() + type + vlt::Text<3>(group).padded();
}

// The random stream is keyed by the job's index as well as the seed, so one job's draws don't
// shift another's. ledger_ is built from records_.ledger and random_; members are initialised in
// the order they are declared, so both must stay declared ahead of it in the class.
JobBuilder::JobBuilder(int index, std::uint64_t seed, const Directory& directory, Numbering& numbers, Payroll& payroll)
    : index_(index),
      id_(jobId(index)),
      random_(seed, static_cast<std::uint64_t>(index) + 1),
      directory_(directory),
      numbers_(numbers),
      payroll_(payroll),
      ledger_(numbers, records_.ledger, random_) {}

// The steps share the members and a single random stream, so their order is fixed twice over: a
// later step reads what earlier ones left, and one draw added or removed changes every draw of
// this job after it. Budgets must exist before change orders revise them, and the revised budgets
// before the line records are filled.
JobRecords JobBuilder::build() {
  planDates();
  planLines();
  priceLines();
  planChangeOrders();
  planManagers();
  fillLines();
  // Phases come after fillLines because unit-price billing reads the unit name from the line
  // records and writes the billing price back to them. They come before bill() and fillHeader
  // because the contract may be restated here.
  planPhases();

  postPayroll();
  postPayables();
  postSubcontracts();
  postEquipment();
  postTransfers();
  issuePurchaseOrders();
  bill();
  receive();
  leaveUnposted();
  reportFieldProgress();

  // The header waits for the activity, since it takes its last billing, prior draws and peak crew
  // from the invoices and payroll of the job. writeNotes then reads the job name and creation date
  // from the finished header.
  fillHeader();
  writeNotes();
  writeChangeOrderNotes();
  writeLedgerNotes();
  addComplianceData(records_, directory_);
  addImportedBudgets(records_);
  addSchedule(records_, directory_, numbers_);
  // Adds up the stored to-date figures from the ledger, purchase-order lines and invoices, so it
  // must follow every step that adds to them.
  jobFigures(records_);
  // A member isn't moved on return by itself, and the explicit move avoids copying all the
  // records. It leaves the builder emptied, so build() can run only once.
  return std::move(records_);
}

// Fixes the frame the other steps work in: state, billing type, contract, owner and dates.
// activityEnd_ is the limit on what may have happened: the finish for a closed job, the as-of date
// for an active one, an earlier day for one on hold, and the day before the start for one not
// begun.
void JobBuilder::planDates() {
  // The first jobs take each state and billing type in turn, so even a
  // company of a few jobs shows all of them.
  static const JobState kFirstStates[] = {JobState::Active, JobState::Closed, JobState::Inactive};
  state_ = index_ < 3
               ? kFirstStates[index_]
               : std::array{JobState::Active, JobState::Closed, JobState::Inactive}[random_.weighted({55, 30, 15})];
  // Jobs 0 to 3 take A, B, U and T in turn without a draw. Later ones draw with weights 35, 30, 15
  // and 20 in that order.
  billingType_ = "ABUT"[index_ < 4 ? index_ : static_cast<int>(random_.weighted({35, 30, 15, 20}))];

  size_ = random_.chance(45) ? 1 : 0;
  const Cents base = size_ ? 500'000'00 : 50'000'00;
  // The draw is a percentage of the base from 100 to 1000, so small jobs run from 50,000 to
  // 500,000 and large ones from 500,000 to 5,000,000. A small job drawing 437 gets 218,500, which
  // rounds to 219,000.
  contract_ = roundTo(scaled(base, random_.between(100, 1000), 100), 1000'00);
  const int days = static_cast<int>((size_ ? random_.between(270, 540) : random_.between(90, 270)));

  // Customers are looked up by ID, and the draw from 1 to the size of the list relies on their IDs
  // running from 1 without gaps.
  const Customer& owner = directory_.customer(
      static_cast<int>(random_.between(1, static_cast<std::int64_t>(directory_.customers().size()))));
  customer_ = owner.id;
  // The category follows the kind of owner. Government owners get governmental work six times in
  // ten and institutional otherwise; owners that are neither government nor residential draw from
  // five letters, three of them commercial.
  if (owner.type == 'G')
    category_ = random_.chance(60) ? 'G' : 'I';
  else if (owner.type == 'R')
    category_ = 'R';
  else
    category_ = "CCCRN"[random_.between(0, 4)];
  place_ = random_.chance(70) ? owner.city : random_.pick(Directory::places()).city;

  const std::int32_t first = calendar::firstDay(), asOf = calendar::asOf(), last = calendar::lastDay();
  switch (state_) {
    case JobState::Closed: {
      const std::int32_t latestFinish = asOf - 45;
      // The span is cut so that the range for the start below can't turn empty: the latest start,
      // latestFinish - span, is at least first + 10, while the earliest is first + 5.
      const std::int32_t span = std::min<std::int32_t>(days, latestFinish - first - 10);
      start_ = static_cast<std::int32_t>(random_.between(first + 5, latestFinish - span));
      finish_ = start_ + span;
      estimatedFinish_ =
          std::clamp<std::int32_t>(finish_ + static_cast<std::int32_t>(random_.between(-25, 15)), start_ + 30, last);
      // The finish is at least 45 days before the as-of date, so even the longest delay of 40 days
      // still closes the job before that date.
      closedOn_ = std::min<std::int32_t>(finish_ + static_cast<std::int32_t>(random_.between(20, 40)), asOf - 1);
      activityEnd_ = finish_;
      break;
    }
    case JobState::Active:
      estimatedFinish_ = static_cast<std::int32_t>(random_.between(asOf + 20, last));
      // The start is counted back from the estimated finish, but not to before the opening weeks
      // of the calendar. The next statement has the last word and puts the start at least 21 days
      // before the as-of date, so an active job has had time for some work.
      start_ =
          std::max<std::int32_t>(estimatedFinish_ - days, first + static_cast<std::int32_t>(random_.between(0, 20)));
      start_ = std::min<std::int32_t>(start_, asOf - static_cast<std::int32_t>(random_.between(21, 60)));
      activityEnd_ = asOf;
      break;
    case JobState::Inactive:
      // On hold after some work (always the first inactive job, so a small
      // company shows one), or awarded and not started yet.
      if (index_ == 2 || random_.chance(50)) {
        start_ = static_cast<std::int32_t>(random_.between(first + 10, asOf - 150));
        estimatedFinish_ = std::min<std::int32_t>(start_ + days, last);
        // Work stops after 15 to 40 percent of the planned length: a job of 200 days drawing 30
        // stops 60 days after its start. The cap keeps the last activity at least 30 days before
        // the as-of date.
        activityEnd_ =
            std::min<std::int32_t>(start_ + days * static_cast<int>(random_.between(15, 40)) / 100, asOf - 30);
      } else {
        start_ = static_cast<std::int32_t>(random_.between(asOf + 10, asOf + 90));
        estimatedFinish_ = std::min<std::int32_t>(start_ + days, last);
        // An end before the start marks the job as not begun. planChangeOrders tests exactly this,
        // activityEnd_ >= start_.
        activityEnd_ = start_ - 1;  // nothing has happened yet
      }
      break;
  }
  contractDate_ = std::max<std::int32_t>(first, start_ - static_cast<std::int32_t>(random_.between(10, 45)));
  // Applied after the lower limit on purpose: a job that starts up to 90 days ahead could
  // otherwise have a contract dated later than the as-of date. fillLines relies on the contract
  // date never passing it.
  contractDate_ = std::min(contractDate_, asOf);
  // Retention is held only for billing types A and B. The zero for U and T also goes into the
  // retainage of any change-order phase made for a unit-price job.
  retentionPercent_ = (billingType_ == 'A' || billingType_ == 'B') ? (random_.chance(70) ? 10 : 5) : 0;
  // The first job tracks its change orders inside the phases without a draw. Other jobs of type A
  // do so half the time, and the remaining billing types never do.
  changeOrdersInPhase_ = billingType_ == 'A' && (index_ == 0 || random_.chance(50));
  if (billingType_ == 'T') {
    // Lowest and highest markup in the order L M S E G B. Burden is fixed at zero percent.
    const int low[6] = {15, 10, 5, 10, 10, 0}, high[6] = {25, 15, 10, 20, 15, 0};
    for (int t = 0; t < 6; ++t) markupPercent_[t] = static_cast<int>(random_.between(low[t], high[t]));
  }
}

// Adds a line unless one with the same code, type and group exists, which keeps the record IDs and
// masks within a job distinct. Adding may move the whole vector, so no caller may hold a reference
// into lines_ across this call. Codes are compared by address, so they must come from the
// directory itself and not from a copy.
void JobBuilder::addLine(const CostCode& code, char type, const std::string& group) {
  for (const PlannedLine& line : lines_)
    if (line.code == &code && line.type == type && line.group == group) return;
  PlannedLine line;
  line.code = &code;
  line.type = type;
  line.group = group;
  lines_.push_back(std::move(line));
}

// Chooses the job's budget lines, without amounts: a random set of codes, the types and groups on
// each, then the lines every job must have. The sort near the end fixes the order of lines_. From
// then on lines are referred to by index, so nothing may be inserted or reordered later.
void JobBuilder::planLines() {
  std::vector<const CostCode*> leaves;
  // The two codes left out here are added to every job further down; leaving them in could bring
  // them up twice.
  for (const CostCode& code : directory_.costCodes())
    if (!code.heading && code.code != "013110" && code.code != "015110") leaves.push_back(&code);
  // A Fisher-Yates shuffle drawn from the job's own stream, so the same seed gives the same codes.
  // The resize below then keeps the first of them as a random choice without repeats.
  for (std::size_t i = leaves.size(); i > 1; --i)
    std::swap(leaves[i - 1], leaves[static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(i) - 1))]);
  const std::size_t count = static_cast<std::size_t>(size_ ? random_.between(11, 17) : random_.between(6, 10));
  leaves.resize(std::min(count, leaves.size()));
  // Every job carries project management and temporary utilities.
  leaves.push_back(directory_.costCode("013110"));
  leaves.push_back(directory_.costCode("015110"));

  // Three jobs in four have no groups, which is the single blank entry. The others use A and B or
  // 1, 2 and 3, evenly.
  std::vector<std::string> groups = {""};
  if (random_.chance(25))
    groups = random_.chance(50) ? std::vector<std::string>{"A", "B"} : std::vector<std::string>{"1", "2", "3"};

  for (const CostCode* code : leaves) {
    // Burden lines come only with a labour line (below).
    std::string allowed = code->types, types;
    allowed.erase(std::remove(allowed.begin(), allowed.end(), 'B'), allowed.end());
    for (char type : allowed)
      if (random_.chance(65)) types += type;
    // When every draw failed, one type is taken at random from those allowed, so no chosen code
    // ends up without a line. This needs each code to allow at least one type besides burden.
    if (types.empty())
      types += allowed[static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(allowed.size()) - 1))];
    for (char type : types) {
      const std::string& group = random_.pick(groups);
      addLine(*code, type, group);
      // With groups in use, one line in five is doubled under a second drawn group. If the draw
      // gives the same group again, addLine drops it.
      if (groups.size() > 1 && random_.chance(20)) addLine(*code, type, random_.pick(groups));
    }
  }

  if (index_ == 0) {
    // Remembered so that priceLines can tell the scope's three lines from another line on the same
    // code but under a different group. A scope line already chosen above is simply reused, as
    // addLine ignores repeats.
    roofGroup_ = groups.front();
    for (const char* code : kRoofScope) addLine(*directory_.costCode(code), 'S', roofGroup_);
  }

  // All six cost types on every job: a missing one is taken on a code of the
  // job that allows it, else on a code kept for it.
  const std::pair<char, const char*> fallback[] = {
      {'L', "013120"}, {'M', "015210"}, {'S', "260510"}, {'E', "015410"}, {'G', "017410"}};
  // Burden isn't in this table because it follows from the labour lines below. After the loop at
  // least one line of each of the other five types exists, and the internal change orders in
  // planChangeOrders count on having two different lines to choose from.
  for (auto [type, code] : fallback) {
    if (std::any_of(lines_.begin(), lines_.end(), [&](const PlannedLine& l) { return l.type == type; })) continue;
    const PlannedLine* host = nullptr;
    for (const PlannedLine& line : lines_)
      if (line.code->types.find(type) != std::string::npos) host = &line;
    if (host) {
      // Copied first, because addLine may move the vector and leave host, and the group passed by
      // reference, pointing at freed memory. The burden loop below copies its host for the same
      // reason.
      const PlannedLine copy = *host;
      addLine(*copy.code, type, copy.group);
    } else {
      addLine(*directory_.costCode(code), type, groups.front());
    }
  }
  // Burden follows payroll: every field labour line carries a burden line
  // of its own code (project management only when it is the job's one
  // labour line).
  std::vector<std::size_t> labour;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].type == 'L' && lines_[i].code->code != "013110") labour.push_back(i);
  if (labour.empty())
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].type == 'L') labour.push_back(i);
  for (std::size_t i : labour) {
    const PlannedLine host = lines_[i];
    addLine(*host.code, 'B', host.group);
  }

  // Code first, then type in the order L M S E G B, then group. planPhases finds the divisions in
  // ascending order because of this.
  std::sort(lines_.begin(), lines_.end(), [](const PlannedLine& a, const PlannedLine& b) {
    if (a.code->code != b.code->code) return a.code->code < b.code->code;
    if (a.type != b.type) return costTypeIndex(a.type) < costTypeIndex(b.type);
    return a.group < b.group;
  });
  // The links are indexes into lines_, so they can be set only once the sort is done. Code, type
  // and group are unique together, so at most one labour line matches.
  for (PlannedLine& line : lines_) {
    if (line.type != 'B') continue;
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].type == 'L' && lines_[i].code == line.code && lines_[i].group == line.group)
        line.labourLine = static_cast<int>(i);
    if (line.labourLine < 0) throw std::logic_error("a demo burden line without its labour line");
  }
}

// Works in two passes. The first gives every line except burden its budget, units, vendor and work
// window; the second derives the burden lines from their labour lines, whose figures must be ready
// by then.
void JobBuilder::priceLines() {
  // The estimate leaves the company a margin; it is spread over the lines
  // by the size of their code's work and by cost type (subcontracts weigh
  // most), give or take.
  const Cents estimate = scaled(contract_, 100 - random_.between(8, 18), 100);
  const int typeWeight[6] = {10, 8, 20, 4, 3, 0};
  std::vector<std::int64_t> weights(lines_.size(), 0);
  std::int64_t totalWeight = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].type == 'B') continue;
    weights[i] = typeWeight[costTypeIndex(lines_[i].type)] * lines_[i].code->share * random_.between(70, 130);
    totalWeight += weights[i];
  }

  const std::int32_t spanEnd = state_ == JobState::Closed ? finish_ : estimatedFinish_;
  const std::int32_t span = spanEnd - start_;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    PlannedLine& line = lines_[i];
    const CostCode& code = *line.code;
    // Budgets are in whole dollars and at least 500.00, so their sum can differ a little from the
    // estimate. The floor also means that later divisions by a line's original budget have no zero
    // to meet.
    if (line.type != 'B')
      line.originalBudget = std::max<Cents>(500'00, roundTo(scaled(estimate, weights[i], totalWeight), 100));
    switch (line.type) {
      case 'L':
        // Whole hours, at least one, stored in hundredths: 4,000.00 at a rate of 50.00 is 80
        // hours, stored as 8000. The division drops any part of an hour.
        line.originalUnits = std::max<std::int64_t>(1, line.originalBudget / code.laborRate) * 100;
        break;
      case 'E': {
        const Cents rate = code.equipmentRate ? code.equipmentRate : 9500;
        line.originalUnits = std::max<std::int64_t>(1, line.originalBudget / rate) * 100;
        break;
      }
      case 'B':
        break;
      default:
        // Material, subcontract and general lines have units only if their code has a unit cost.
        // Without one the units stay zero, hasUnits() is false, and unit-price billing makes no
        // phase for the line.
        line.originalUnits = code.unitCost ? std::max<std::int64_t>(1, line.originalBudget / code.unitCost) * 100 : 0;
    }
    switch (line.type) {
      case 'S': {
        // The award lies within 5 percent of the estimate either way. For a subcontract line,
        // currentBudget() starts from this amount and not from the original budget.
        line.originalContract = roundTo(scaled(line.originalBudget, random_.between(95, 105), 100), 100);
        std::vector<int> subs = directory_.vendorsOf(VendorKind::Subcontractor, code.trade);
        if (subs.empty()) subs = directory_.vendorsOf(VendorKind::Subcontractor);
        line.vendor = random_.pick(subs);
        // The roof scope is the reversed-name roofer's alone: the job's
        // other roofing lines go to another roofer.
        if (index_ == 0) {
          const int roofer = directory_.reversedNameVendor();
          if (inRoofScope(code.code) && line.group == roofGroup_)
            line.vendor = roofer;
          else if (line.vendor == roofer)
            line.vendor = *std::find_if(subs.begin(), subs.end(), [roofer](int other) { return other != roofer; });
        }
        break;
      }
      case 'M':
        line.vendor = random_.pick(directory_.vendorsOf(VendorKind::Supplier));
        break;
      case 'G':
        line.vendor = random_.pick(directory_.vendorsOf(VendorKind::Services));
        break;
      case 'E':
        // Only this equipment code gets a vendor. The other equipment lines keep vendor 0.
        if (code.code == "015410") line.vendor = random_.pick(directory_.vendorsOf(VendorKind::Equipment));
        break;
    }
    // The line's work window within the job.
    Window window{"", 0, 100};
    for (const Window& w : kWindows)
      if (code.code.compare(0, 2, w.division) == 0) window = w;
    // Each end moves by up to 5 points, stays within 0 to 100, and the window is at least 10
    // points wide. Division 03 with draws of -5 and +3 runs from 0 to 48 percent, which in a job
    // of 200 days is from the start to day 96.
    const int from = std::max(0, window.from + static_cast<int>(random_.between(-5, 5)));
    const int to = std::min(100, std::max(from + 10, window.to + static_cast<int>(random_.between(-5, 5))));
    line.start = start_ + span * from / 100;
    line.finish = start_ + span * to / 100;
  }
  // Burden lines are budgeted as a share of their labour line.
  for (PlannedLine& line : lines_) {
    if (line.type != 'B') continue;
    const PlannedLine& labourLine = lines_[static_cast<std::size_t>(line.labourLine)];
    // A labour budget of 4,000.00 at 30 percent gives 1,200.00 of burden. The percentage is kept
    // on the line, and the window is the labour line's, as burden arises with the payroll.
    line.burdenPercent = static_cast<int>(random_.between(28, 36));
    line.originalBudget = roundTo(scaled(labourLine.originalBudget, line.burdenPercent, 100), 100);
    line.start = labourLine.start;
    line.finish = labourLine.finish;
  }
}

// Draws the statuses and dates, writes each order with its detail lines, and carries approved and
// internal revisions into the budgets in lines_. Since this changes currentBudget(), the planned
// final cost of every line is set only after the last order.
void JobBuilder::planChangeOrders() {
  const bool started = activityEnd_ >= start_;
  std::vector<Status> statuses;
  if (index_ == 0) {
    statuses = {Approved, Pending, Internal, Rejected};
  } else {
    // A job under way has up to 2 orders if small and up to 5 if large. A job not begun has one at
    // most, and it is still pending.
    const int count = started ? static_cast<int>(random_.between(0, 2 + size_ * 3)) : (random_.chance(30) ? 1 : 0);
    for (int i = 0; i < count; ++i) {
      Status status = started ? static_cast<Status>(random_.weighted({50, 20, 15, 15})) : Pending;
      // A closed job can't wait for an answer, so a pending draw becomes approved.
      if (status == Pending && state_ == JobState::Closed) status = Approved;
      statuses.push_back(status);
    }
  }
  std::vector<std::size_t> changeable;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].type != 'B') changeable.push_back(i);

  const std::int32_t asOf = calendar::asOf();
  const std::int32_t latest = started ? std::min(activityEnd_, asOf) : asOf;
  // Orders of a started job begin a week in. If the activity ended sooner than that, the outer min
  // pulls the first day back to the last, so the range for the draw is never reversed.
  const std::int32_t earliest = std::min(started ? start_ + 7 : contractDate_, latest);
  std::vector<std::int32_t> days;
  for (std::size_t i = 0; i < statuses.size(); ++i)
    days.push_back(static_cast<std::int32_t>(random_.between(earliest, latest)));
  // Sorted so that the numbers 001, 002 and so on run in date order.
  std::sort(days.begin(), days.end());

  for (std::size_t k = 0; k < statuses.size(); ++k) {
    const Status status = statuses[k];
    JCCOHRecord order;
    order.JobID = id_;
    // This number runs on across all jobs, while the ChangeOrderID below starts again at 001 for
    // each job. Details, phases and notes use it to refer to the order.
    order.COID = ++numbers_.changeOrder;
    order.ChangeOrderID = fmt::format("{:03d}", k + 1);
    order.Status = kStatuses[status];
    order.Description = random_.pick(kChangeDescriptions);
    order.OriginationDate = days[k];
    order.AEDate = std::min(asOf, days[k] + static_cast<std::int32_t>(random_.between(1, 7)));
    order.ResponseNeededDate = calendar::clamp(order.AEDate + 14);
    if (status != Pending)
      order.ResponseRecvdDate = std::min(asOf, order.AEDate + static_cast<std::int32_t>(random_.between(3, 20)));

    // The lines it revises: an internal order moves budget from one line to
    // another; the others add to (now and then take from) a few lines.
    std::vector<std::pair<std::size_t, Cents>> revisions;
    if (status == Internal) {
      // From the line with the most budget to any other.
      std::size_t from = changeable.front();
      for (std::size_t at : changeable)
        if (lines_[at].currentBudget() > lines_[from].currentBudget()) from = at;
      // Draws again until the line differs from the source. This ends because planLines leaves at
      // least five lines that aren't burden.
      std::size_t to = random_.pick(changeable);
      while (to == from) to = random_.pick(changeable);
      const Cents moved =
          std::max<Cents>(100'00, roundTo(scaled(lines_[from].currentBudget(), random_.between(3, 10), 100), 100));
      // The same amount leaves one line and enters the other, so the order's budget adds up to
      // zero. The source comes first and is therefore the line recorded in changeOrderLine_.
      revisions.emplace_back(from, -moved);
      revisions.emplace_back(to, moved);
    } else {
      const int count = static_cast<int>(random_.between(1, 3));
      for (int i = 0; i < count; ++i) {
        const std::size_t at = random_.pick(changeable);
        // A line is revised at most once per order, so a repeated draw is skipped and the order
        // may end with fewer lines than count.
        if (std::any_of(revisions.begin(), revisions.end(), [&](const auto& r) { return r.first == at; })) continue;
        const bool deduct = random_.chance(10);
        const int percent =
            deduct ? -static_cast<int>(random_.between(2, 5)) : static_cast<int>(random_.between(3, 15));
        const Cents amount = roundTo(scaled(lines_[at].originalBudget, percent, 100), 100);
        if (amount != 0) revisions.emplace_back(at, amount);
      }
    }

    Cents budget = 0;
    for (auto [at, amount] : revisions) {
      PlannedLine& line = lines_[at];
      JCCODRecord detail;
      detail.ChangeOrderID = order.ChangeOrderID;
      detail.COID = order.COID;
      detail.CODID = ++numbers_.changeOrderLine;
      detail.JobID = id_;
      detail.CostCode = line.entryMask();
      detail.BudgetRevisionAmt = money(amount);
      // Units follow the money in proportion, cut to whole units. On 80.00 hours and 4,000.00, a
      // change of 280.00 gives 560 hundredths, cut to 500, or 5.00 hours. An internal move shifts
      // money only.
      const std::int64_t units = status == Internal || !line.hasUnits()
                                     ? 0
                                     : scaled(line.originalUnits, amount, line.originalBudget) / 100 * 100;
      detail.QuantityRevisionAmt = hundredths(units);
      detail.UnitName = line.unitName();
      detail.VarianceReason = random_.pick(kChangeReasons);
      if (line.type == 'S') {
        detail.VendorID = static_cast<std::uint32_t>(line.vendor);
        detail.Specs = fmt::format("Revise the {} scope per change order {}: {}.\r\nAll other terms of the "
                                   "subcontract remain unchanged.",
                                   vlt::lower(line.code->description), order.ChangeOrderID.str(),
                                   vlt::lower(order.Description.str()));
        detail.SubChangeOrderNumber = fmt::format("SCO-{}", k + 1);
        detail.SubmitDate = order.OriginationDate;
        detail.ResponseDate = order.AEDate;
        if (status == Approved) detail.AcceptDate = order.ResponseRecvdDate;
        detail.PaymentDescription = "Per subcontract terms";
      }
      records_.changeOrderLines.push_back(std::move(detail));
      budget += amount;
      // Pending and rejected orders keep their detail records but leave the line's budget alone.
      // The amounts added here are what fillLines later shows as change orders on the line.
      if (status == Approved || status == Internal) {
        line.changeOrders += amount;
        line.changeOrderUnits += units;
      }
    }
    order.BudgetAmt = money(budget);
    Cents approved = 0, requested = 0;
    switch (status) {
      case Approved:
        // The owner's price is the budget plus 10 to 25 percent, and the request is up to 10
        // percent above that, both in steps of 10.00. A budget of 4,000.00 at 115 is approved at
        // 4,600.00, and at 105 it was requested at 4,830.00.
        approved = roundTo(scaled(budget, random_.between(110, 125), 100), 10'00);
        requested = roundTo(scaled(approved, random_.between(100, 110), 100), 10'00);
        break;
      case Pending:
        // An amount in the approved field doesn't mean approval here. Code that totals approved
        // changes must test the status as well, as the contract total below and planPhases do.
        approved = roundTo(scaled(budget, random_.between(110, 125), 100), 10'00);
        requested = approved;
        break;
      case Rejected:
        requested = roundTo(scaled(budget, random_.between(115, 130), 100), 10'00);
        break;
      case Internal:
        break;
    }
    order.ApprovedAmt = money(approved);
    order.RequestedAmt = money(requested);
    if (status != Internal) {
      const int requestedDays = static_cast<int>(random_.between(0, 20));
      order.RequestedTime = vlt::Decimal(requestedDays);
      if (status == Approved) order.ApprovedTime = vlt::Decimal(static_cast<int>(random_.between(0, requestedDays)));
      // A pending order anticipates the delay asked for, as it does the amount.
      if (status == Pending) order.ApprovedTime = order.RequestedTime.value();
    }
    order.Memo = fmt::format("{}.\r\nPrice includes labor, material, equipment, overhead and profit; work proceeds "
                             "on written approval.",
                             order.Description.str());
    // Chosen by the order's number and not by a draw, so the terms rotate without using the random
    // stream.
    if (status != Internal) order.PaymentDescription = kChangePayments[order.COID % kChangePayments.size()];
    // The contract change, kept apart from contract_. fillHeader adds it to give the current
    // contract, and planPhases spreads only the original contract.
    if (status == Approved) approvedChanges_ += approved;
    // One entry per order, in step with records_.changeOrders. planPhases uses it to find the
    // phase, or the cost code, of the work an order changes.
    changeOrderLine_.push_back(revisions.empty() ? -1 : static_cast<int>(revisions.front().first));
    records_.changeOrders.push_back(std::move(order));
  }

  // What each line will have cost when the job is done: the job runs over
  // or under as a whole, each line a little more or less.
  const int jobVariance = static_cast<int>(random_.between(94, 108));
  for (PlannedLine& line : lines_)
    line.finalCost = std::max<Cents>(0, scaled(line.currentBudget(), jobVariance * random_.between(92, 110), 10000));
}

// Staffs the job and then its labour lines, and writes the manager rows. The first entry of
// managers_ and of superintendents_ is the main one, and both lists always hold at least one,
// which fillHeader and writeNotes rely on.
void JobBuilder::planManagers() {
  const std::vector<int> managers = directory_.employeesIn(Role::ProjectManager);
  const std::vector<int> superintendents = directory_.employeesIn(Role::Superintendent);
  const std::vector<int> crews = directory_.employeesIn(Role::Crew);
  // The index, not a draw, picks the main manager, so consecutive jobs go round the whole staff. A
  // second one is drawn for some jobs and dropped if it is the same person.
  managers_.push_back(managers[static_cast<std::size_t>(index_) % managers.size()]);
  if (random_.chance(15)) {
    const int second = random_.pick(managers);
    if (second != managers_.front()) managers_.push_back(second);
  }
  superintendents_.push_back(superintendents[static_cast<std::size_t>(index_ * 3 + 1) % superintendents.size()]);
  if (random_.chance(25)) {
    const int second = random_.pick(superintendents);
    if (second != superintendents_.front()) superintendents_.push_back(second);
  }
  const int crewSize = static_cast<int>(random_.between(4, 6 + size_ * 8));
  // The limit on attempts stops the loop when the company has fewer crew members than the job
  // wants. The crew may then be smaller than crewSize.
  for (int attempt = 0; static_cast<int>(crew_.size()) < crewSize && attempt < crewSize * 4; ++attempt) {
    const int person = random_.pick(crews);
    if (std::find(crew_.begin(), crew_.end(), person) == crew_.end()) crew_.push_back(person);
  }
  // Project management is the manager's time and field supervision the
  // superintendent's; other labour lines take three to six of the crew.
  for (PlannedLine& line : lines_) {
    if (line.type != 'L') continue;
    if (line.code->code == "013110") {
      line.crew = {managers_.front()};
    } else if (line.code->code == "013120") {
      line.crew = {superintendents_.front()};
    } else {
      const int members = static_cast<int>(
          std::min<std::int64_t>(random_.between(3, 4 + size_ * 2), static_cast<std::int64_t>(crew_.size())));
      // Drawing from a copy and removing each pick keeps a person from standing twice on one line,
      // while the same person may work on several lines. members is capped at the crew's size, so
      // the pool can't run dry.
      std::vector<int> pool = crew_;
      for (int i = 0; i < members; ++i) {
        const std::size_t at = static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(pool.size()) - 1));
        line.crew.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
  }

  // The exact text of the type decides which flag is set: "Project Manager" sets MainManager,
  // anything else sets MainSuper.
  auto addManager = [&](int employee, const char* type, bool main) {
    vlt::tables::JCManagerRecord row;
    row.RecordID = ++numbers_.manager;
    row.JobID = id_;
    row.EmployeeID = static_cast<std::uint32_t>(employee);
    row.Type = type;
    (std::strcmp(type, "Project Manager") == 0 ? row.MainManager : row.MainSuper) = main ? 1 : 0;
    records_.managers.push_back(std::move(row));
  };
  // One job has no project manager on record, which the schedules by
  // manager list as unassigned.
  if (index_ != kUnmanagedJob)
    for (std::size_t i = 0; i < managers_.size(); ++i) addManager(managers_[i], "Project Manager", i == 0);
  for (std::size_t i = 0; i < superintendents_.size(); ++i) addManager(superintendents_[i], "Superintendent", i == 0);
}

// Writes one record per planned line in the same order, so lines_[i] and records_.lines[i] are the
// same line. record(), planPhases and phaseOf_ depend on that match.
void JobBuilder::fillLines() {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const PlannedLine& line = lines_[i];
    const CostCode& code = *line.code;
    vlt::tables::JCCostRecord row;
    row.PrimaryRecordID = ++numbers_.line;
    row.RecordID = line.recordId(id_);
    row.EntryMask = line.entryMask();
    row.JobID = id_;
    row.CostCode = code.code;
    row.CostType = std::string(1, line.type);
    row.GroupCode = line.group;
    row.Description = code.description;
    row.OriginalBudget = money(line.originalBudget);
    row.ChangeOrders = money(line.changeOrders);
    row.CurrentBudget = money(line.currentBudget());
    row.PriorMonthBudget = row.CurrentBudget;
    row.UnitName = line.unitName();
    row.OriginalUnitBudget = hundredths(line.originalUnits);
    row.ChangeOrderUnits = hundredths(line.changeOrderUnits);
    row.CurrentUnitBudget = hundredths(line.currentUnits());
    // The average over the current budget, change orders included: 4,400.00 over 88.00 hours is
    // 50.0000. Lines without units keep an empty unit cost instead of dividing by zero.
    if (line.currentUnits() != 0)
      row.UnitCost = (money(line.currentBudget()) / hundredths(line.currentUnits())).round(4);
    row.VendorNo = static_cast<std::uint32_t>(line.vendor);
    if (line.type == 'M') row.ItemID = itemOfCode(code.code);
    row.ControlAccount = account::jobCost(line.type);
    row.QuantitySource = "I";
    if (line.type == 'L') {
      row.CertifiedCraft = code.craft;
      row.WorkersComp = code.craft.empty() ? "8810" : "5403";
      row.Liability = "GL-1";
    }
    if (line.type == 'S') {
      row.OriginalContract = money(line.originalContract);
      row.RetentionPercent = vlt::Decimal(10);
      row.ContractNumber = fmt::format("SC-{}-{:02d}", id_, i + 1);
      // Two weeks before the line's work starts, but neither after the as-of date nor before the
      // job's own contract. The job's contract is itself never dated after the as-of date, so the
      // outer limit can't push the result past it.
      row.ContractDate = std::max(contractDate_, std::min(calendar::asOf(), line.start - 14));
      row.SignedContractStatus = random_.chance(85) ? 1 : 0;
      row.Memo = fmt::format("Furnish and install all {} work complete per the drawings.|Includes "
                             "cleanup, disposal and a two-year workmanship warranty.",
                             vlt::lower(code.description));
      row.PaymentDescription = "Monthly progress payments less retention";
    }
    records_.lines.push_back(std::move(row));
  }
  // Runs last because it searches the finished records and copies their record IDs.
  addPieceRates();
}

// The first two of the crew are paid by the piece on the finish trades'
// labour lines, each at a rate of his own per unit of the line.
void JobBuilder::addPieceRates() {
  const std::pair<const char*, double> pieceRates[] = {{"062010", 1.15}, {"092910", 0.42}};
  const std::vector<int> crews = directory_.employeesIn(Role::Crew);
  for (const vlt::tables::JCCostRecord& line : records_.lines) {
    // Only labour lines without a group get piece rates; the same code under group A or 1 is
    // passed over.
    if (line.CostType.str() != "L" || !vlt::clip(line.GroupCode.str()).empty()) continue;
    for (const auto& [code, rate] : pieceRates) {
      if (vlt::clip(line.CostCode.str()) != code) continue;
      // These are the first two of the company's crew list, whether or not they are in this line's
      // own crew. The second earns 0.05 more per unit, so 1.15 and 1.20 on the first code.
      for (std::size_t i = 0; i < 2 && i < crews.size(); ++i) {
        vlt::tables::JCPieceRecord piece;
        piece.JobID = id_;
        piece.RecordID = line.RecordID.str();
        piece.EmployeeID = static_cast<std::uint16_t>(crews[i]);
        piece.Rate = rate + 0.05 * static_cast<double>(i);
        records_.pieceRates.push_back(std::move(piece));
      }
    }
  }
}

// Builds the billing phases by one of two schemes, by measured line for type U and by division for
// A and B, then links each budget line to its phase. In both, the original amounts of the phases
// add up to contract_.
void JobBuilder::planPhases() {
  phaseOf_.assign(lines_.size(), -1);
  // Time-and-material jobs are billed by markup and have no phases, so their lines keep -1 and get
  // no bill codes.
  if (billingType_ == 'T') return;

  // The number, phase and sort order are all the phase's position counted from 1. The returned
  // reference points into a growing vector and is good only until the next phase is added, so
  // finish with one phase before asking for another.
  auto newPhase = [&](const std::string& description) -> JCPhaseRecord& {
    JCPhaseRecord& phase = records_.phases.emplace_back();
    const auto number = static_cast<std::uint32_t>(records_.phases.size());
    phase.JobID = id_;
    phase.PhaseNumber = number;
    phase.Phase = static_cast<std::int16_t>(number);
    phase.SortID = static_cast<std::uint16_t>(number);
    phase.RecordID = ++numbers_.phase;
    phase.Description = wholeWordsWithin(description, decltype(phase.Description)::width);
    phase.GLAccount = revenueAccount();
    return phase;
  };
  // Leaves OriginalContractAmount unset, since the work wasn't in the original contract. The
  // returned pointer has the same short life as the reference from newPhase.
  auto changeOrderPhase = [&](const JCCOHRecord& order, Cents amount) {
    JCPhaseRecord& phase = newPhase(order.Description.str());
    phase.ChangeOrderID = order.ChangeOrderID;
    phase.COID = order.COID;
    phase.ChangeOrderAmount = money(amount);
    phase.ContractAmount = money(amount);
    phase.AIARetainage = retentionPercent_;
    return &phase;
  };

  if (billingType_ == 'U') {
    // One phase per measured line, priced so the phases make the contract.
    Cents measured = 0;
    for (const PlannedLine& line : lines_)
      if ((line.type == 'M' || line.type == 'S') && line.hasUnits()) measured += line.originalBudget;
    Cents total = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      PlannedLine& line = lines_[i];
      if (!((line.type == 'M' || line.type == 'S') && line.hasUnits())) continue;
      // Each line takes the share of the contract that its budget has among the measured lines,
      // divided by its units; the 100 is there because units are in hundredths. A budget of
      // 10,000.00 out of 40,000.00, a contract of 200,000.00 and 500.00 units give 100.00 a unit,
      // or 50,000.00 for the line.
      const __int128 numerator = static_cast<__int128>(line.originalBudget) * contract_ * 100;
      const __int128 denominator = static_cast<__int128>(measured) * line.originalUnits;
      line.billingUnitPrice = static_cast<Cents>((numerator + denominator / 2) / denominator);
      JCPhaseRecord& phase = newPhase(line.code->description);
      phase.UnitName = records_.lines[i].UnitName.str();
      phase.CostCodeList = line.entryMask();
      phase.UnitPrice = money(line.billingUnitPrice);
      phase.EstimatedQuantity = hundredths(line.originalUnits);
      const Cents amount = scaled(line.billingUnitPrice, line.originalUnits, 100);
      phase.OriginalContractAmount = money(amount);
      phase.ContractAmount = money(amount);
      records_.lines[i].BillingUnitPrice = money(line.billingUnitPrice);
      phaseOf_[i] = static_cast<int>(records_.phases.size()) - 1;
      total += amount;
    }
    // Unit prices are rounded to the cent, so the phases rarely add up to the drawn contract
    // exactly. The contract is restated as their sum. Anything that needs the final contract must
    // therefore run after this method.
    contract_ = total;
    for (std::size_t k = 0; k < records_.changeOrders.size(); ++k) {
      const JCCOHRecord& order = records_.changeOrders[k];
      if (order.Status.str() != kStatuses[Approved] || changeOrderLine_[k] < 0) continue;
      JCPhaseRecord* phase = changeOrderPhase(order, hundredthsOf(order.ApprovedAmt));
      phase->UnitName = "LS";
      // One unit, as quantities are in hundredths: the change is billed as a single lump at its
      // approved price.
      phase->EstimatedQuantity = hundredths(100);
      phase->UnitPrice = order.ApprovedAmt.value();
      phase->CostCodeList = lines_[static_cast<std::size_t>(changeOrderLine_[k])].entryMask();
    }
  } else {
    // Contractor draw and automatic billing: one phase per division of the
    // job, its share of the contract by the division's budget.
    std::vector<std::string> divisions;
    for (const PlannedLine& line : lines_)
      if (std::find(divisions.begin(), divisions.end(), line.code->code.substr(0, 2)) == divisions.end())
        divisions.push_back(line.code->code.substr(0, 2));
    Cents budget = 0;
    for (const PlannedLine& line : lines_) budget += line.originalBudget;
    Cents given = 0;
    for (std::size_t d = 0; d < divisions.size(); ++d) {
      Cents share = 0;
      for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].code->code.compare(0, 2, divisions[d]) == 0) share += lines_[i].originalBudget;
      // The last division takes what is left, so rounding to whole dollars can't break the total.
      // A contract of 100,000.00 over three equal divisions gives 33,333.00, 33,333.00 and
      // 33,334.00.
      const Cents amount =
          d + 1 == divisions.size() ? contract_ - given : roundTo(scaled(contract_, share, budget), 100);
      given += amount;
      // The division's name is that of its heading code, such as 070000 for division 07. Without
      // such a code the phase is called "Division 07".
      const CostCode* heading = directory_.costCode(divisions[d] + "0000");
      JCPhaseRecord& phase = newPhase(heading ? heading->description : "Division " + divisions[d]);
      phase.OriginalContractAmount = money(amount);
      phase.ContractAmount = money(amount);
      if (billingType_ == 'A') {
        phase.AIARetainage = retentionPercent_;
      } else {
        phase.LaborFlag = phase.MaterialFlag = phase.SubcontractFlag = phase.EquipmentFlag = phase.GeneralFlag = 1;
        phase.LaborMarkup = vlt::Decimal(15);
        phase.MaterialMarkup = vlt::Decimal(10);
        phase.SubcontractMarkup = vlt::Decimal(8);
        phase.EquipmentMarkup = vlt::Decimal(12);
        phase.GeneralMarkup = vlt::Decimal(10);
      }
      for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].code->code.compare(0, 2, divisions[d]) == 0)
          phaseOf_[i] = static_cast<int>(records_.phases.size()) - 1;
    }
    // Approved change orders either go into the phase of the work they
    // change (tracked by scheduled value) or become phases of their own.
    for (std::size_t k = 0; k < records_.changeOrders.size(); ++k) {
      JCCOHRecord& order = records_.changeOrders[k];
      if (changeOrdersInPhase_) {
        if (changeOrderLine_[k] < 0) continue;
        JCPhaseRecord& phase =
            records_.phases[static_cast<std::size_t>(phaseOf_[static_cast<std::size_t>(changeOrderLine_[k])])];
        // Orders of every status are tied to the phase, but only approved ones raise its amounts.
        // A pending order is therefore linked without being part of the scheduled value.
        order.PhaseID = phase.RecordID;
        if (order.Status.str() == kStatuses[Approved]) {
          phase.ChangeOrderAmount += order.ApprovedAmt.value();
          phase.ContractAmount += order.ApprovedAmt.value();
        }
      } else if (order.Status.str() == kStatuses[Approved]) {
        // These phases are appended after the divisions, so the indexes already stored in phaseOf_
        // stay right.
        changeOrderPhase(order, hundredthsOf(order.ApprovedAmt));
      }
    }
  }

  // Done last, when the phases are complete. Each link carries both the phase number and the
  // phase's record ID beside the line's mask.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (phaseOf_[i] < 0) continue;
    const JCPhaseRecord& phase = records_.phases[static_cast<std::size_t>(phaseOf_[i])];
    vlt::tables::JCBillCodeRecord link;
    link.RecordID = ++numbers_.billCode;
    link.JobID = id_;
    link.Phase = phase.Phase;
    link.CostCode = lines_[i].entryMask();
    link.JCPRecordID = phase.RecordID;
    records_.billCodes.push_back(std::move(link));
  }
}

// Every third job's change orders carry a note of the owner's answer, so the
// change-order listing has notes to print; a rejected order says why.
void JobBuilder::writeChangeOrderNotes() {
  if (index_ % 3 != 0) return;
  for (const vlt::tables::JCCOHRecord& order : records_.changeOrders) {
    const std::string status = order.Status.str();
    // Pending and internal orders have no answer from the owner to note.
    if (status != "Approved" && status != "Rejected") continue;
    vlt::tables::NotesRecord row;
    row.RecordID = ++numbers_.note;
    row.EntityTable = "JCCOH";
    row.EntityID = std::to_string(order.COID);
    row.UserID = "ADM";
    row.Date = order.ResponseRecvdDate != 0 ? order.ResponseRecvdDate : order.OriginationDate;
    row.Heading = "Owner response";
    row.Note = status == "Approved" ? "Owner approved the change as priced."
                                    : "Owner declined: the work stays in the base contract.";
    records_.notes.push_back(std::move(row));
  }
}

// The first three jobs' first two cost lines carry a note of the office's
// check against the invoice or time sheet, so the detail listing has
// transaction notes to print.
void JobBuilder::writeLedgerNotes() {
  if (index_ >= 3) return;
  int written = 0;
  for (const vlt::tables::GLTransRecord& line : records_.ledger) {
    // Lines without a subsidiary code aren't charged to a budget line and are passed over. Once
    // two notes are written, the rest of the ledger is read without effect.
    if (line.SubsidiaryCode.empty() || written == 2) continue;
    vlt::tables::NotesRecord row;
    row.RecordID = ++numbers_.note;
    row.EntityTable = "GLTrans";
    row.EntityID = std::to_string(line.RecordID);
    row.UserID = "ADM";
    row.Date = line.TransDate;
    row.Heading = written == 0 ? "Checked" : "Query";
    row.Note = written == 0 ? "Agrees with the invoice and the delivery ticket."
                            : "Quantity queried with the foreman; confirmed on site.";
    records_.notes.push_back(std::move(row));
    ++written;
  }
}

// Every seventh job carries notes its manager wrote: the kick-off and, on a
// job that has started, a site visit, so the job form's Notes tab has rows.
void JobBuilder::writeNotes() {
  if (index_ % 7 != 0) return;
  const vlt::tables::JCHeaderRecord& job = records_.header;
  const Employee& manager = directory_.employee(managers_.front());
  auto note = [&](std::int32_t date, const char* heading, std::string text) {
    vlt::tables::NotesRecord row;
    row.RecordID = ++numbers_.note;
    row.JobID = id_;
    row.UserID = "ADM";
    row.Date = date;
    row.Heading = heading;
    row.Note = std::move(text);
    records_.notes.push_back(std::move(row));
  };
  note(job.CreationDate, "Kick-off", "Contract signed with " + job.JobName.str() + "'s owner; " + manager.fullName() +
                                         " manages the job.");
  if (job.BeginConstDate != 0)
    note(job.BeginConstDate + 14, "Site visit", "Two weeks in: crews on site, no open safety items.");
}

// Follows from the index alone, so the revenue account on the phases and the one in the header
// agree.
std::string JobBuilder::department() const { return departmentOf(index_); }

// Copies the plan into the job record and summarises the billing already done. It draws many
// details from the job's stream, so a new field that needs a draw shifts those after it; fields
// chosen by index avoid that.
void JobBuilder::fillHeader() {
  vlt::tables::JCHeaderRecord& job = records_.header;
  const Customer& owner = directory_.customer(customer_);
  const Place& town = directory_.place(place_);
  // The position in "CRING" picks the matching row of both the project names and the
  // classifications. strchr must find the letter, so planDates may only assign categories listed
  // there.
  const int categoryIndex = static_cast<int>(std::strchr(kCategories, category_) - kCategories);
  const std::string project = random_.pick(kProjects[categoryIndex]);
  const Employee& manager = directory_.employee(managers_.front());
  const Employee& superintendent = directory_.employee(superintendents_.front());

  job.RecordID = ++numbers_.job;
  job.JobID = id_;
  job.JobName = fmt::format("{} {}", town.city, project);
  // For a unit-price job this is the contract as planPhases restated it, so it matches the phases.
  job.OriginalContract = money(contract_);
  job.CurrentContract = money(contract_ + approvedChanges_);
  job.PriorMonthContract = job.CurrentContract;
  // A job on hold or not yet begun has neither flag set; inactive is told by both being zero.
  job.Active = state_ == JobState::Active ? 1 : 0;
  job.Closed = state_ == JobState::Closed ? 1 : 0;
  // The bonding report's jobs: closed ones and a few others are left off.
  job.PrintBonding = state_ == JobState::Closed || index_ % 8 == 6 ? 0 : 1;
  job.CustomerID = static_cast<std::uint32_t>(customer_);
  job.IncomeControl = revenueAccount();
  job.DepartmentID = department();
  job.Address = fmt::format("{} {}", random_.between(100, 9899), random_.pick(kStreets));
  job.City = town.city;
  // Most jobs at home, some across the border north and west.
  static constexpr const char* kJobStates[] = {"CO", "CO", "CO", "WY", "ON", "BC"};
  job.State = kJobStates[index_ % 6];
  job.Zip = town.zip;
  job.County = town.county;
  job.Country = "USA";
  job.ProjectManager = manager.fullName();
  job.Superintendent = superintendent.fullName();
  std::string pmList, superList;
  // Every ID ends up between two stars, for example "*3*17*", so a search for "*7*" doesn't hit
  // 17.
  for (int id : managers_) pmList += fmt::format("*{}", id);
  for (int id : superintendents_) superList += fmt::format("*{}", id);
  job.PMList = pmList + "*";
  job.SuperList = superList + "*";
  job.Phone = fmt::format("303-555-{:04d}", random_.between(100, 9999));
  job.CustomerContact = random_.pick(kContacts);
  job.ArchitectName = random_.pick(kArchitects);
  job.ArchitectAddress = fmt::format("{} {}", random_.between(100, 2999), random_.pick(kStreets));
  job.ArchitectCity = "Denver";
  job.ArchitectState = "CO";
  job.ArchitectZip = "80202";
  job.ArchitectPhone = fmt::format("720-555-{:04d}", random_.between(100, 9999));
  job.ArchitectJobNo =
      fmt::format("{}-{:03d}", calendar::kFirstYear % 100 + random_.between(0, 1), random_.between(1, 240));
  // Some jobs are financed, some have a second owner to bill, a foreman or
  // an estimator of record, and one waits to be closed; chosen by the job's
  // place in the list, so the rest of the demo draws as before.
  if (index_ % 5 == 2) {
    static constexpr const char* kLenders[] = {"First Front Range Bank", "Mile High Savings", "Pikes Peak Credit Union"};
    job.BankName = kLenders[index_ % 3];
    job.BankAddress = fmt::format("{} 17th Street", 1000 + index_ % 900);
    job.BankCity = "Denver";
    job.BankState = "CO";
    job.BankZip = "80202";
    job.BankPhone = fmt::format("303-555-{:04d}", 2000 + index_ % 7000);
    job.BankContact = index_ % 2 == 0 ? "Loan Officer" : "";
    job.LoanNo = fmt::format("L-{:05d}", 10000 + index_);
    job.LoanDate = contractDate_;
    job.LoanDueDate = contractDate_ + 730;
    job.LoanAmount = money(scaled(contract_, 70, 100));
    // Steps of a quarter point from 6 to 6.75: index 7 gives 7 % 4 = 3, so 6.75.
    job.InterestRate = vlt::Decimal(6) + vlt::Decimal(index_ % 4) / vlt::Decimal(4);
  }
  // Customer 1 is the second owner unless already the first, in which case it is customer 2. With
  // one customer in the directory there is no second owner.
  if (index_ % 6 == 3 && directory_.customers().size() > 1) job.CustomerID2 = customer_ == 1 ? 2u : 1u;
  if (index_ % 3 == 0) job.Foreman = kForemen[static_cast<std::size_t>(index_ / 3) % kForemen.size()];
  if (index_ % 4 == 1) job.Estimator = index_ % 8 == 1 ? "Dana Whitfield" : "Marco Reyes";
  if (index_ == 3 && state_ == JobState::Active) job.TagForClose = 1;
  job.BeginConstDate = start_;
  job.EstimatedCompletionDate = estimatedFinish_;
  if (state_ == JobState::Closed) {
    job.SubstantialCompletionDate = finish_ - 10;
    job.CompletionDate = finish_;
    job.DateClosed = closedOn_;
    job.ClosedPeriod = static_cast<std::int16_t>(calendar::periodOf(closedOn_));
    job.CompletionStatus = "C";
  } else {
    job.CompletionStatus = "E";
    // Some estimators put their own figure on the job; the others leave it
    // to the budget lines' projections.
    if (index_ % 4 == 1) job.EstimatedTotalCost = money(scaled(contract_, 88, 100));
  }
  job.ContractDate = contractDate_;
  job.CreationDate = contractDate_;
  job.ContractNo = fmt::format("C-{}-{:04d}", vlt::year(contractDate_), index_ + 1);
  job.BuildingDescription = project;
  job.ConstructionClass = random_.pick(kConstructionClasses);
  job.Classification = random_.pick(kClassifications[categoryIndex]);
  // The contract is in cents, so dividing by 25000 gives one square foot per 250.00. A contract of
  // 500,000.00 makes 2,000 square feet, of which 85 percent, 1,700, can be let.
  job.SquareFootage1 = vlt::Decimal(static_cast<long long>(scaled(contract_, 1, 25000)));  // about $250 a square foot
  // What can be let: the gross area less walls, shafts and common space.
  job.SquareFootage2 = vlt::Decimal(static_cast<long long>(scaled(contract_, 85, 2500000)));
  job.Category = std::string(1, category_);
  job.BillingType = std::string(1, billingType_);
  job.GeneralSub = random_.chance(85) ? "G" : "S";
  if (job.GeneralSub.str() == "S") {
    job.GeneralContractorName = fmt::format(
        "{} Builders", random_.pick(std::vector<std::string>{"Summit", "Keystone", "Pinnacle", "Red Rocks"}));
    job.GeneralCity = "Denver";
    job.GeneralState = "CO";
  }
  job.PayrollNumber = 1;
  job.TaxState = job.UnempState = job.WCState = job.LBState = "CO";
  job.CertifiedJob = category_ == 'G' ? 1 : 0;
  if (job.CertifiedJob) {
    job.WageDecisionNo = fmt::format("CO{}{:04d}", vlt::year(contractDate_), random_.between(1, 40));
    job.SubmitterName = manager.fullName();
    job.SubmitterTitle = kSubmitterTitles.front();
    job.FBPaidToPlan = 1;
    job.CertCompany = owner.name;
    job.CertCity = town.city;
    job.CertState = "CO";
    job.CertZip = town.zip;
  }
  job.BillingDay = 25;
  job.BillingFrequency = 1;
  if (billingType_ == 'A') {
    job.DefaultAIARetainage = retentionPercent_;
    job.ChangeOrdersInPhase = changeOrdersInPhase_ ? 1 : 0;
    job.ArchitectContractDate = contractDate_;
    job.AIAState = "Colorado";
    job.AIACounty = town.county;
  }
  if (billingType_ == 'T') {
    job.LaborMarkup = vlt::Decimal(markupPercent_[0]);
    job.MaterialMarkup = vlt::Decimal(markupPercent_[1]);
    job.SubcontractMarkup = vlt::Decimal(markupPercent_[2]);
    job.EquipmentMarkup = vlt::Decimal(markupPercent_[3]);
    job.GeneralMarkup = vlt::Decimal(markupPercent_[4]);
    job.BurdenMarkup = vlt::Decimal(markupPercent_[5]);
  }
  Cents estimate = 0;
  for (const PlannedLine& line : lines_) estimate += state_ == JobState::Closed ? line.finalCost : line.currentBudget();
  job.EstimatedTotalCost = money(estimate);
  job.UD1 = fmt::format("BLD{}-{:05d}", vlt::year(contractDate_), random_.between(100, 99999));
  job.UD2 = fmt::format("BID-{:04d}", random_.between(1, 9999));
  // With no peak crew recorded, the three fields stay empty instead of showing a zero count and
  // date.
  if (peakCrew_ > 0) {
    job.PeakEmploymentCount = vlt::Decimal(peakCrew_);
    job.PeakEmploymentDate = peakDay_;
    job.LastDateWorked = lastWorked_;
  }
  if (!records_.arInvoices.empty()) {
    const auto& last = records_.arInvoices.back();
    job.LastBillingDate = last.InvoiceDate;
    if (billingType_ == 'A') {
      job.LastAppDate = last.InvoiceDate;
      if (records_.arInvoices.size() > 1)
        job.PrevAppDate = records_.arInvoices[records_.arInvoices.size() - 2].InvoiceDate;
      job.AppNo = fmt::format("{}", records_.arInvoices.size() + 1);
      vlt::Decimal prior, priorRetention;
      // Stops one short of the end: the last invoice is the current draw and the ones before it
      // are prior. With a single invoice both prior sums are zero.
      for (std::size_t i = 0; i + 1 < records_.arInvoices.size(); ++i) {
        prior += records_.arInvoices[i].InvoiceAmount.value();
        priorRetention += records_.arInvoices[i].Retention.value();
      }
      job.PriorBilled = prior;
      job.PriorRetainage = priorRetention;
      job.CurrentBilled = last.InvoiceAmount.value();
      job.CurrentRetainage = last.Retention.value();
      // The prior draws spread over the scheduled values in proportion.
      const vlt::Decimal scheduled = job.CurrentContract.value();
      vlt::Decimal given;
      for (std::size_t p = 0; p < records_.phases.size(); ++p) {
        JCPhaseRecord& phase = records_.phases[p];
        // A phase of 25,000 in a contract of 200,000 takes 7,500 of 60,000 prior billing. The last
        // phase takes the remainder, so the cents lost in rounding don't keep the phases from
        // adding up to PriorBilled.
        const vlt::Decimal share = p + 1 == records_.phases.size()
                                       ? prior - given
                                       : (prior * phase.ContractAmount.value() / scheduled).round(2);
        phase.PriorBilled = share;
        given += share;
      }
    }
  }

  // Prevailing wages of the crafts a certified job pays; the first craft is
  // paid its fringes from a table of the job's own (fringe type "J").
  if (job.CertifiedJob) {
    // The set gathers each craft once, however many labour lines use it. The wage rows then come
    // out in the directory's order, one per craft.
    std::set<std::string> crafts;
    for (const auto& line : records_.lines)
      if (!line.CertifiedCraft.empty()) crafts.insert(line.CertifiedCraft.str());
    for (const Craft& craft : directory_.crafts()) {
      if (!crafts.count(craft.id)) continue;
      vlt::tables::JCWageRecord wage;
      wage.RecordID = ++numbers_.wage;
      wage.JobID = id_;
      wage.CertifiedID = craft.id;
      setCraftRates(wage, craft);
      wage.FringeType = "C";
      // True only for the first craft written, since the table is added at the end of this block.
      // Later crafts keep fringe type "C" and no table of the job's own.
      if (records_.fringeTables.empty()) {
        vlt::tables::PRUnTablRecord table;
        table.TableID = static_cast<std::uint16_t>(++numbers_.fringeTable);
        table.JobID = id_;
        table.CertifiedID = craft.id;
        table.Description = ("Job " + id_ + " Craft " + craft.id).substr(0, 30);
        table.RegularRate = static_cast<double>(craft.rate) / 100;
        table.OvertimeRate = static_cast<double>(craft.rate * 3 / 2) / 100;
        const std::pair<const char*, double> fringes[] = {{"H", 4.25}, {"P", 2.10}};
        std::uint8_t number = 0;
        for (const auto& [type, rate] : fringes) {
          vlt::tables::PRUnDetRecord line;
          line.RecordID = ++numbers_.fringeLine;
          line.TableID = table.TableID;
          line.FringeID = ++number;
          line.Type = type;
          line.Rate = rate;
          line.OvertimeRate = rate;
          line.PremiumRate = rate;
          line.PaidBy = "Employer";
          records_.fringeLines.push_back(std::move(line));
        }
        wage.FringeType = "J";
        // Ties the wage row to the new table, and the fringe lines above carry the same number. It
        // must be read before the table is moved into the records on the next line.
        wage.TableID = table.TableID;
        records_.fringeTables.push_back(std::move(table));
      }
      records_.wages.push_back(std::move(wage));
    }
  }
}

}  // namespace detail
}  // namespace vltjc::demo
