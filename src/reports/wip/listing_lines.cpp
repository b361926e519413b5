/*
 * Sorts the jobs and lays them out as listing lines in one pass, keeping running class and grand
 * totals on the way. The same class name serves sorting, break detection and captions, so headings
 * fall exactly where the sort order changes class. Job lines point into the caller's vector, which
 * must not be resized or reordered while they are in use.
 */
#include "reports/wip/listing_lines.h"

#include <algorithm>

#include "platform/runtime/text.h"

namespace vltjc {

namespace {

constexpr std::size_t kListingClassCaption = 40;
constexpr std::size_t kCustomClassCaption = 30;

std::string classTotalsCaption(const std::string& className, ListingKind kind) {
  // "Totals for Classification: " already takes 27 of the 40 characters, so 13 remain for the
  // classification itself.
  if (kind == ListingKind::Standard) return vlt::cut("Totals for " + vlt::clip(className), kListingClassCaption);
  return vlt::cut(vlt::clip(className) + " Totals:", kCustomClassCaption);
}

}  // namespace

std::string ListingJob::title() const {
  return vlt::clip(jobId) + " - " + vlt::clip(jobName) + "    " + vlt::clip(phone);
}

std::string listingClassName(const ListingJob& job, ListingKind kind) {
  if (kind == ListingKind::Custom) return vlt::clip(job.classification);
  const std::string name = vlt::clip(job.classification);
  return "Classification: " + (name.empty() ? std::string("None") : name);
}

std::vector<ListingLine> listingLines(std::vector<ListingJob>& jobs, const ListingOrder& order) {
  const auto key = [&order](const ListingJob& job) { return order.byName ? job.jobName : job.jobId; };
  // A stable sort keeps jobs with equal keys, such as two of the same name, in the order they came
  // in.
  std::stable_sort(jobs.begin(), jobs.end(), [&](const ListingJob& a, const ListingJob& b) {
    if (order.byClassification) {
      const std::strong_ordering c = vlt::compareText(listingClassName(a, order.kind), listingClassName(b, order.kind));
      if (c != 0) return c < 0;
    }
    return vlt::compareText(key(a), key(b)) < 0;
  });

  std::vector<ListingLine> lines;
  if (jobs.empty()) return lines;
  ListingLine grand{.kind = ListingLineKind::GrandTotals, .caption = {}, .job = nullptr, .figures = {}};
  ListingLine classTotals{.kind = ListingLineKind::ClassTotals, .caption = {}, .job = nullptr, .figures = {}};
  std::string currentClass;
  const auto closeClass = [&] {
    classTotals.caption = classTotalsCaption(currentClass, order.kind);
    lines.push_back(classTotals);
    classTotals = ListingLine{.kind = ListingLineKind::ClassTotals, .caption = {}, .job = nullptr, .figures = {}};
  };
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const ListingJob& job = jobs[i];
    const std::string className = listingClassName(job, order.kind);
    // The first job needs its own test: a blank class in the custom listing equals the initially
    // empty currentClass and would otherwise get no heading.
    if (order.byClassification && (i == 0 || vlt::compareText(className, currentClass) != 0)) {
      if (i > 0) closeClass();
      currentClass = className;
      lines.push_back({.kind = ListingLineKind::ClassHeading, .caption = className, .job = nullptr, .figures = {}});
    }
    lines.push_back({.kind = ListingLineKind::Job, .caption = {}, .job = &job, .figures = job.figures});
    classTotals.figures.add(job.figures);
    grand.figures.add(job.figures);
  }
  // The last class has no following job to close it. Ungrouped listings also add up classTotals,
  // but never print it.
  if (order.byClassification) closeClass();
  lines.push_back(grand);
  return lines;
}

}  // namespace vltjc
