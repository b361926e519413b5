// The order of a work-in-progress listing: its jobs sorted, with a heading
// and a totals line around each classification when the listing is grouped,
// and the grand totals at the end. Class and grand figures are the sums of
// their jobs' amounts, their margins worked from those sums
// (listing_figures.h). Nothing is printed for a run without jobs.
//
// The standard listing names a class "Classification: " and the job's
// classification ("Classification: None" when blank), sorts by that text and
// captions its totals "Totals for " and the class name, cut to 40
// characters. The custom listing names a class by the classification itself
// (blank sorts first) and captions its totals with the name and " Totals:",
// cut to 30.
#pragma once

#include <string>
#include <vector>

#include "reports/wip/listing_figures.h"
#include "reports/wip/listing_gathering.h"

namespace vltjc {

struct ListingJob {
  std::string jobId;
  std::string jobName;
  std::string classification;  // as the job holds it
  std::string phone;
  bool closed = false;
  bool active = true;
  ListingFigures figures;

  // The job's title line: ID, " - ", name, four blanks, phone.
  std::string title() const;
};

enum class ListingLineKind { ClassHeading, Job, ClassTotals, GrandTotals };

struct ListingLine {
  ListingLineKind kind = ListingLineKind::Job;
  std::string caption;              // class heading and class totals
  const ListingJob* job = nullptr;  // a job line
  ListingFigures figures;           // a job's, a class's or the grand sums
};

struct ListingOrder {
  ListingKind kind = ListingKind::Standard;
  bool byClassification = false;  // "Group by Classification"
  bool byName = false;            // "Sort by Job Name"
};

// `jobs` are sorted in place; the lines point into them.
std::vector<ListingLine> listingLines(std::vector<ListingJob>& jobs, const ListingOrder& order);

// The class a job belongs to, as its heading shows it.
std::string listingClassName(const ListingJob& job, ListingKind kind);

}  // namespace vltjc
