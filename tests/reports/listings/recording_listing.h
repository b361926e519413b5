// A listing's body as its report runs it, keeping the export rows it made
// (the run clears them when it ends).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/listings/listing_frame.h"

namespace vltjc::test {

// Wraps another listing body and forwards each call to it unchanged, so the frame runs the real
// listing while its export rows are copied out for the test. It owns the wrapped body but only
// refers to the caller's vector, which must outlive it.
class RecordingListing final : public ListingReportBody {
 public:
  RecordingListing(std::unique_ptr<ListingReportBody> body, std::vector<std::string>& rows)
      : body_(std::move(body)), rows_(rows) {}

  std::string procedure() const override { return body_->procedure(); }
  std::vector<vlt::data::FileBase*> tables() const override { return body_->tables(); }
  vlt::report::ReportSetup setup() const override { return body_->setup(); }
  void addBands(vlt::report::Report& report, const ListingPageState& state) override {
    body_->addBands(report, state);
  }
  std::vector<DescriptionLine> describe(const vlt::tables::JCLimitsRecord& definition,
                                        const ManagerRestriction& restriction) const override {
    return body_->describe(definition, restriction);
  }
  bool print(ListingRun& run, vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition) override {
    const bool done = body_->print(run, report, definition);
    // Copied before control returns to the frame, and even when the body gave false, so a stopped
    // run still shows the rows it had made. Each print replaces the former contents.
    rows_ = run.rows();
    return done;
  }

 private:
  std::unique_ptr<ListingReportBody> body_;
  std::vector<std::string>& rows_;
};

}  // namespace vltjc::test
