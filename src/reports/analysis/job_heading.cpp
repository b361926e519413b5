/*
 * Collects the address lines and caption/value pairs of one job's extended heading.
 * readHeadingSources loads the company-wide captions, which the caller passes to jobHeading for
 * each job. There a local Pairs collects managers, then customers, then user-defined fields, and
 * the call order decides who gets the six places. Table rows come through shared buffers that are
 * cleared and keyed before each lookup.
 */
#include "reports/analysis/job_heading.h"

#include <fmt/format.h>

#include <vector>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"
#include "frame/city_line.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::cut;

namespace {

constexpr std::size_t kCaptionWidth = 20;
constexpr std::size_t kValueWidth = 60;
constexpr std::size_t kAddressWidth = 40;

class Pairs {
 public:
  void add(std::string_view caption, std::string_view value) {
    // Once six pairs are held, further ones are dropped silently, so callers need no check of
    // their own. Captions are cut with their colon included; "Secondary Customer:" has 19
    // characters and fits within 20.
    if (next_ < kHeadingPairs) pairs_[next_++] = {cut(caption, kCaptionWidth), cut(value, kValueWidth)};
  }
  bool full() const { return next_ == kHeadingPairs; }
  const std::array<CaptionValue, kHeadingPairs>& pairs() const { return pairs_; }

 private:
  std::array<CaptionValue, kHeadingPairs> pairs_{};
  std::size_t next_ = 0;
};

void addManagers(const JCHeaderRecord& job, const HeadingSources& sources, Pairs& pairs) {
  // If either table cannot be opened the managers are left out, and the customers then start at
  // the first pair.
  if (JCManager.ensureOpen() != 0 || PREmp.ensureOpen() != 0) return;
  // The job's rows first: reading each employee moves no walk, but the
  // rows are few and this keeps the two reads apart.
  std::vector<JCManagerRecord> managers;
  JCManager.clear();
  JCM.JobID = job.JobID;
  if (StopIfUnreadable(JCManager.setFrom(JCManager.KEYJOBID)) != 0) return;
  while (StopIfUnreadable(JCManager.next()) == 0 && JCM.JobID == job.JobID) managers.push_back(JCM);
  for (const JCManagerRecord& manager : managers) {
    // Saves employee lookups whose result add would discard.
    if (pairs.full()) return;
    // The employee key is 16 bits wide. Without the upper bound, 65537 would narrow to 1 and fetch
    // a different employee.
    if (manager.EmployeeID == 0 || manager.EmployeeID > 0xFFFF) continue;
    PREmp.clear();
    PRE.EMPLOYEEID = static_cast<std::uint16_t>(manager.EmployeeID);
    if (PREmp.fetch(PREmp.KEYEMPLOYEEID) != 0) continue;
    // The row's own role text is the fallback; the two known roles replace it with the company's
    // titles.
    std::string role = clip(manager.Type.str());
    if (manager.Type == "Project Manager")
      role = sources.roles.projectManager;
    else if (manager.Type == "Superintendent")
      role = sources.roles.superintendent;
    pairs.add(role + ":", PRE.FULLNAME.str());
  }
}

void addCustomer(std::uint32_t customer, std::string_view caption, Pairs& pairs) {
  // Zero means the job names no customer. A customer that cannot be fetched adds nothing, so no
  // half-filled pair appears.
  if (customer == 0 || ARCust.ensureOpen() != 0) return;
  ARCust.clear();
  ARC.CustomerID = customer;
  if (ARCust.fetch(ARCust.KEYCUSTOMERID) != 0) return;
  pairs.add(caption, fmt::format("({}) {}", customer, clip(ARC.CustomerName.str())));
}

}  // namespace

HeadingSources readHeadingSources() { return {roleTitles(), userDefinedCaptions("JCHeader")}; }

// With "12 Main St", a blank second line and a city, the city line moves up to index 1 and index 2
// stays empty.
std::array<std::string, 3> addressLines(const JCHeaderRecord& job) {
  std::vector<std::string> lines;
  for (const std::string& line :
       {clip(job.Address.str()), clip(job.Address2.str()), cityLine(job.City.str(), job.State.str(), job.Zip.str())})
    if (!clip(line).empty()) lines.push_back(cut(line, kAddressWidth));
  std::array<std::string, 3> out;
  // At most three candidates were pushed, so the index stays inside the array.
  for (std::size_t i = 0; i < lines.size(); ++i) out[i] = lines[i];
  return out;
}

JobHeading jobHeading(const JCHeaderRecord& job, const HeadingSources& sources) {
  JobHeading heading;
  heading.address = addressLines(job);
  Pairs pairs;
  addManagers(job, sources, pairs);
  addCustomer(job.CustomerID, "Primary Customer:", pairs);
  addCustomer(job.CustomerID2, "Secondary Customer:", pairs);
  // Each field number is tied to its value by pointer, so a blank caption skips its value too and
  // leaves no gap among the pairs.
  const std::pair<int, const vlt::Text<40>*> fields[] = {{1, &job.UD1}, {2, &job.UD2}, {3, &job.UD3}};
  for (const auto& [field, value] : fields) {
    const std::string caption = userDefinedCaption(sources.jobCaptions, field);
    if (!caption.empty()) pairs.add(caption + ":", value->str());
  }
  heading.pairs = pairs.pairs();
  return heading;
}

}  // namespace vltjc
