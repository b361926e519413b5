/*
 * Turns one limits definition into a yes or no for each job, and walks the jobs that pass.
 * Construction reads the definition and its list rows once into ranges, sets and filters;
 * selects() then runs a chain of tests whose members and order depend on the JobRules value.
 * forEach() narrows a JCHeader view by name range, job range or list, and still puts each record
 * through selects(), because the view knows nothing of the other tests. Lookups go through shared
 * record buffers (JCH, ARC), so building a selection or testing a job can change what those
 * buffers hold.
 */
#include "reports/analysis/job_selection.h"

#include <array>

#include "platform/data/tables/ar.h"
#include "platform/data/view.h"
#include "reports/analysis/job_kinds.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "changeorders/co_listing_definition.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/summary_definition.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// This count sizes both tables below and bounds the filter numbers taken from list rows. Raising
// it without adding entries would leave null member pointers at the end of the arrays, since
// std::array value-initializes missing elements.
constexpr int kUserFields = 15;

using JobText = vlt::Text<40> JCHeaderRecord::*;
using CustomerText = vlt::Text<40> ARCustRecord::*;

constexpr std::array<JobText, kUserFields> kJobFields{
    &JCHeaderRecord::UD1,  &JCHeaderRecord::UD2,  &JCHeaderRecord::UD3,  &JCHeaderRecord::UD4,  &JCHeaderRecord::UD5,
    &JCHeaderRecord::UD6,  &JCHeaderRecord::UD7,  &JCHeaderRecord::UD8,  &JCHeaderRecord::UD9,  &JCHeaderRecord::UD10,
    &JCHeaderRecord::UD11, &JCHeaderRecord::UD12, &JCHeaderRecord::UD13, &JCHeaderRecord::UD14, &JCHeaderRecord::UD15};

constexpr std::array<CustomerText, kUserFields> kCustomerFields{
    &ARCustRecord::UD1,  &ARCustRecord::UD2,  &ARCustRecord::UD3,  &ARCustRecord::UD4,  &ARCustRecord::UD5,
    &ARCustRecord::UD6,  &ARCustRecord::UD7,  &ARCustRecord::UD8,  &ARCustRecord::UD9,  &ARCustRecord::UD10,
    &ARCustRecord::UD11, &ARCustRecord::UD12, &ARCustRecord::UD13, &ARCustRecord::UD14, &ARCustRecord::UD15};

bool sameText(std::string_view a, std::string_view b) { return vlt::compareText(a, b) == 0; }

// The name of a job, when there is one by that ID.
std::optional<std::string> nameOfJob(std::string_view jobId) {
  if (JCHeader.ensureOpen() != 0) return std::nullopt;
  JCHeader.clear();
  JCH.JobID = std::string(jobId);
  // The fetch leaves its result in JCH, so the buffer no longer holds whatever job a caller had
  // there before.
  if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) return std::nullopt;
  return vlt::clip(JCH.JobName.str());
}

}  // namespace

// Numbers count from 1 and the table from 0, so field 11 is entry 10. The pointer refers into
// `job` and is good only as long as that record is.
const vlt::Text<40>* jobUserField(const JCHeaderRecord& job, int field) {
  return field >= 1 && field <= kUserFields ? &(job.*kJobFields[field - 1]) : nullptr;
}

JobSelection::JobSelection(const JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
                           std::int32_t forcedManager, JobRules rules)
    : definition_(definition),
      forcedManager_(forcedManager),
      rules_(rules),
      jobRange_(jobRange(definition)),
      customerRange_(customerRange(definition)),
      jobDates_(rules == JobRules::DetailListing ? detailJobDateRange(definition) : jobDateRange(definition)) {
  // Name order changes what a job range means: the two job IDs are looked up here and their names
  // become the bounds. Setting nameRange_ is also what makes byName() true, which switches both
  // inJobs() and forEach() over to names.
  if (rules == JobRules::JobListing && definition.ORIENTATION == 'D' && definition.SELECTEDJOBS == kSelectRange) {
    TextRange names;
    // A first job that is not found gives an empty lower bound, whereas a missing last job leaves
    // `to` without a value, which forEach() reads as no upper limit.
    names.from = nameOfJob(vlt::clip(definition.JobFrom.str())).value_or("");
    if (!vlt::clip(definition.JobTo.str()).empty()) names.to = nameOfJob(vlt::clip(definition.JobTo.str()));
    nameRange_ = names;
  }
  // The jobs are kept twice: the vector holds the list's order, which jobsMayFollow() needs for
  // the last row, and the set answers namesJob() quickly and absorbs duplicates.
  for (const JobListEntry& entry : jobs) {
    jobList_.push_back(vlt::clip(entry.JobID.str()));
    listed_.insert(jobList_.back());
  }
  forEachListRow(definition.LimitID, {}, [this](const LIMLISTRecord& row) {
    if (row.LimitType == list_type::Customers) customerList_.insert(row.NumericValue);
    const bool job = row.LimitType == list_type::JobUserDefined;
    // Rows numbered outside the tables are dropped here, which is why matchesUserFields() can
    // index with field - 1 unchecked.
    if ((job || row.LimitType == list_type::CustomerUserDefined) && row.NumericValue >= 1 &&
        row.NumericValue <= kUserFields)
      userFilters_.push_back({!job, row.NumericValue, vlt::upper(vlt::clip(row.StringValue.str()))});
  });
}

// Each chain stops at its first failing test, so the order decides which lookups are made: a job
// outside the range costs no customer or manager read.
bool JobSelection::selects(const JCHeaderRecord& job) const {
  if (rules_ == JobRules::ChangeOrderListing)
    return inJobs(job) && inCustomers(job) && byStatus(job) && byManagers(job) && matchesUserFields(job);
  if (rules_ == JobRules::UnitPrice) return inJobs(job) && byManagers(job) && byJobDate(job) && byBillingType(job);
  if (rules_ == JobRules::JobListing)
    return (definition_.JCJOURNAL != 1 || job.TagForClose != 0) && inJobs(job) && byListingStatus(job) &&
           byManagers(job) && byJobDate(job) && byBillingType(job) && inCustomers(job) && matchesUserFields(job);
  if (rules_ == JobRules::WorkInProgress)
    return inJobs(job) && inCustomers(job) && matchesUserFields(job) && byBonding(job) && byWipStatus(job) &&
           (!limitsDepartment(definition_) || sameText(job.DepartmentID, department(definition_))) &&
           byManagers(job) && byJobDate(job) && byBillingType(job);
  return inJobs(job) && inCustomers(job) && matchesUserFields(job) &&
         (!limitsDepartment(definition_) || sameText(job.DepartmentID, department(definition_))) && byManagers(job) &&
         byStatus(job) && byBillingType(job) && byJobDate(job);
}

bool JobSelection::namesJob(std::string_view jobId) const {
  switch (definition_.SELECTEDJOBS) {
    case kSelectRange: return jobRange_.contains(jobId);
    case kSelectList: return listed_.count(vlt::clip(jobId)) != 0;
    default: return true;
  }
}

bool JobSelection::inJobs(const JCHeaderRecord& job) const {
  // In name order the job's name is tested in place of its ID, since jobs whose names lie between
  // the bounds may have IDs outside the original range.
  if (byName() ? !nameRange_->contains(vlt::clip(job.JobName.str())) : !namesJob(job.JobID.str())) return false;
  if (rules_ == JobRules::ChangeOrderListing) return true;
  const auto& category = CATEGORY(definition_);
  return category.empty() || sameText(job.Category, category);
}

bool JobSelection::inCustomers(const JCHeaderRecord& job) const {
  switch (definition_.SELECTEDREF) {
    case kSelectRange:
      return customerRange_.contains(job.CustomerID) ||
             (rules_ != JobRules::ChangeOrderListing && customerRange_.contains(job.CustomerID2));
    case kSelectList: return customerList_.count(job.CustomerID) || customerList_.count(job.CustomerID2);
    default: return true;
  }
}

bool JobSelection::matchesUserFields(const JCHeaderRecord& job) const {
  if (userFilters_.empty()) return true;
  ARCustRecord customer{};
  bool customerRead = false;
  for (const UserDefinedFilter& filter : userFilters_) {
    // The customer is read when the first customer filter is reached and at most once per job. If
    // the read fails, the record stays blank, so a filter asking for text fails while one with an
    // empty value passes.
    if (filter.customer && !customerRead) {
      customerRead = true;
      ARCust.clear();
      ARC.CustomerID = job.CustomerID;
      if (ARCust.ensureOpen() == 0 && ARCust.fetch(ARCust.KEYCUSTOMERID) == 0) customer = ARC;
    }
    const std::string& field = filter.customer ? (customer.*kCustomerFields[filter.field - 1]).str()
                                               : (job.*kJobFields[filter.field - 1]).str();
    if (!sameText(vlt::upper(field), filter.value)) return false;
  }
  return true;
}

// A lookup that fails counts as not managing the job, so an error leaves the job out.
bool JobSelection::managedBy(const JCHeaderRecord& job, std::int64_t employee) const {
  const vlt::Result<bool> manages = managesJob(employee, job.JobID.str());
  return manages.ok() && manages.value();
}

bool JobSelection::byManagers(const JCHeaderRecord& job) const {
  for (const std::int64_t employee :
       {std::int64_t{forcedManager_}, std::int64_t{PROJECTMANAGERID(definition_)}, std::int64_t{SUPERID(definition_)}})
    if (employee != 0 && !managedBy(job, employee)) return false;
  return true;
}

bool JobSelection::byStatus(const JCHeaderRecord& job) const {
  const bool listing = rules_ == JobRules::ChangeOrderListing;
  // The change-order listing takes the two tests together: a closed job that
  // is also inactive needs both options.
  if (listing)
    return (job.Active != 0 || includeInactive(definition_) != 0) &&
           (job.Closed == 0 || includeClosed(definition_) != 0);
  const bool detail = rules_ == JobRules::DetailListing;
  // Closed is tested before inactive, so a job that is both needs only the closed option here.
  // That also holds for AnalysisKeepingInactive, which waives the option for inactive jobs but not
  // for closed ones.
  if (job.Closed == 1) return (detail ? definition_.PRINTNOTES : includeClosedJobs(definition_)) != 0;
  if (job.Active == 0)
    return rules_ == JobRules::AnalysisKeepingInactive ||
           (detail ? definition_.UNFINISHED : includeInactiveJobs(definition_)) != 0;
  return true;
}

bool JobSelection::byListingStatus(const JCHeaderRecord& job) const {
  if (definition_.SKIP == 1 && job.Active == 0) return false;
  return definition_.UNFINISHED != 1 || job.Closed != 1;
}

bool JobSelection::byWipStatus(const JCHeaderRecord& job) const {
  const bool active = summary::printActiveJobs(definition_) == 1;
  const bool inactive = summary::printInactiveJobs(definition_) == 1;
  const bool closed = summary::printClosedJobs(definition_) == 1;
  if (!active && !inactive && !closed) return true;
  // A closed job is judged by the closed option alone, even when its Active flag is still set.
  if (job.Closed == 1) return closed;
  return job.Active != 0 ? active : inactive;
}

bool JobSelection::byBonding(const JCHeaderRecord& job) const {
  return vlt::clip(summary::bondingReportJobsOnly(definition_).str()) != "1" || job.PrintBonding != 0;
}

bool JobSelection::byBillingType(const JCHeaderRecord& job) const {
  const int type = jobBillingType(definition_);
  if (type < 1 || type > 4) return true;
  // The type picks one letter by position: type 3 takes the character at index 2. Values outside 1
  // to 4 have already returned, so they set no limit.
  return sameText(job.BillingType, kBillingTypes.substr(type - 1, 1));
}

bool JobSelection::byJobDate(const JCHeaderRecord& job) const {
  const int kind = rules_ == JobRules::DetailListing ? definition_.SELECTEDAMOUNTS : jobDateKind(definition_);
  if (kind < 1 || kind > static_cast<int>(kJobDates.size())) return true;
  return jobDates_.contains(job.*kJobDates[kind - 1]);
}

bool JobSelection::forEach(const std::function<bool(const JCHeaderRecord&)>& each) const {
  if (JCHeader.ensureOpen() != 0) return false;
  // An empty list selects nothing, and the walk counts as complete without a read.
  if (definition_.SELECTEDJOBS == kSelectList && jobList_.empty()) return true;
  vlt::data::View jobs(JCHeader);
  jobs.order(byName() ? JCHeader.KEYJOBNAME : JCHeader.KEYJOBID);
  if (byName()) {
    jobs.where(vlt::data::ge(&JCHeaderRecord::JobName, nameRange_->from));
    if (nameRange_->to) jobs.where(vlt::data::le(&JCHeaderRecord::JobName, *nameRange_->to));
  } else if (definition_.SELECTEDJOBS == kSelectRange) {
    jobs.where(vlt::data::ge(&JCHeaderRecord::JobID, jobRange_.from));
    if (jobRange_.to) jobs.where(vlt::data::le(&JCHeaderRecord::JobID, *jobRange_.to));
  } else if (definition_.SELECTEDJOBS == kSelectList) {
    jobs.where(vlt::data::in(&JCHeaderRecord::JobID, jobList_));
  }
  if (StopIfUnreadable(jobs.set()) != 0) return false;
  int code = 0;
  while ((code = StopIfUnreadable(jobs.next())) == 0) {
    // The record is copied because JCH is a shared buffer, and `each` may run code that reads
    // JCHeader again.
    const JCHeaderRecord job = JCH;
    if (selects(job) && !each(job)) return false;
  }
  // Running out of records is the normal end; another code means that a read failed and the walk
  // is incomplete.
  return code == vlt::err::RecordNotAvailable;
}

bool JobSelection::jobsMayFollow(std::string_view jobId) const {
  switch (definition_.SELECTEDJOBS) {
    // Equal bounds can name one job only, so nothing follows it; an open upper bound may always
    // have more.
    case kSelectRange: return !jobRange_.to || !sameText(jobRange_.from, *jobRange_.to);
    case kSelectList: return jobList_.empty() || !sameText(jobList_.back(), jobId);
    default: return true;
  }
}

}  // namespace vltjc
