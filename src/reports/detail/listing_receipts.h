// The cash receipts of one job in the detail listing, after the job's
// footers: "Cash Receipts", then per income code (in code order) its lines
// in date and reference order with their notes when asked and the code's
// total ("D", "L"), or one summary line per code (any other format); then
// the job's receipt total, a double rule and a blank line. A job without
// receipts prints nothing of it. Amounts print whatever the definition says
// of transaction amounts. The listings by employee write their own export
// rows and end the section at the double rule.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reports/detail/band_printer.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/line_notes.h"
#include "reports/detail/listing_bands.h"

namespace vltjc::detail_listing {

enum class ReceiptStyle { DetailListing, ByEmployee };

class ReceiptSection {
 public:
  explicit ReceiptSection(const DetailListing& listing);

  // The receipt lines and codes of all jobs: the progress they add.
  std::size_t lines() const { return lineCount_; }
  std::size_t codes() const { return codeCount_; }

  // Prints the job's section; `advance(position)` is told the place reached
  // in the receipt lines ("D", "L") or codes, and false from it cancels
  // (the result is then false).
  bool print(BandPrinter& out, DetailPrintState& s, const vlt::tables::JCLimitsRecord& definition,
             const std::function<bool(std::size_t)>& advance, ReceiptStyle style = ReceiptStyle::DetailListing);

 private:
  struct Placed {
    const ReceiptLineRow* row;
    std::size_t position;
  };
  const DetailListing& listing_;
  std::map<std::string, std::vector<std::pair<const ReceiptCodeRow*, std::size_t>>> codesByJob_;
  std::map<std::pair<std::string, std::string>, std::vector<Placed>> linesByCode_;
  std::size_t lineCount_ = 0;
  std::size_t codeCount_ = 0;
  LedgerNotes notes_;
};

}  // namespace vltjc::detail_listing
