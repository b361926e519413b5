// ImportPurchaseOption: "Confirm Insert of Purchase Option", the option the
// pick list left in DecimalVariable shown against the job in the JCHeader
// buffer, and the chosen process carried out.
#include <cstdint>
#include <string>

#include "changeorders/purchase_option_insert.h"
#include "changeorders/purchase_options.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// Feeds the preview's rows to the list control. It keeps a reference and no copy, so the vector
// must outlive it.
class OptionCodeRows : public ui::RowSource {
 public:
  explicit OptionCodeRows(const std::vector<OptionCodeRow>& rows) : rows_(rows) {}
  std::size_t count() const override { return rows_.size(); }
  ui::Row row(std::size_t position) const override {
    // List positions count from 1, vector indexes from 0: position 1 reads rows_[0]. at() throws
    // for a position outside the rows, including 0, where the subtraction wraps round.
    const OptionCodeRow& row = rows_.at(position - 1);
    return ui::Row{{ui::Cell(std::string(row.notBudgeted ? "*" : "")), ui::Cell(row.code),
                    ui::Cell(row.description), ui::Cell(row.amount)}};
  }

 private:
  const std::vector<OptionCodeRow>& rows_;
};

// Shows one preview and carries out the process chosen for it. The preview is owned here, so the
// rows, the displayed amounts and the total passed to the insertion all come from the same reading
// of the option.
class OptionInsertWindow {
 public:
  OptionInsertWindow(std::uint32_t coid, OptionPreview preview);
  bool run();

 private:
  std::uint32_t coid_;
  OptionPreview preview_;
  // Must stay below preview_: members are initialised in declaration order, and this one binds to
  // the vector inside preview_.
  OptionCodeRows rows_{preview_.rows};
  ui::Window window_{"Confirm Insert of Purchase Option"};
  vlt::Text<1> process_;
  ui::Button* proceed_ = nullptr;
  ui::Button* cancel_ = nullptr;
};

OptionInsertWindow::OptionInsertWindow(std::uint32_t coid, OptionPreview preview)
    : coid_(coid), preview_(std::move(preview)) {
  // Preselects the change order radio button, whose value is "C".
  process_ = "C";
  window_.setTitle("Confirm Insert of Purchase Option (" + clip(preview_.option.Description.str()) + ")");
  window_.setProcedure("ImportPurchaseOption");
  window_.prompt("Purchase Option Description:");
  window_.display(preview_.option.Description, "@s60").setUse("?JCCOH1:Description");
  window_.prompt("Contract Amount Will Increase By:");
  window_.display(preview_.option.RequestedAmt, "@n16.2").setUse("?JCCOH1:RequestedAmt");
  window_.prompt("Cost Codes Affected:");
  ui::List& list = window_.list({ui::Column("", 10, "@s1"), ui::Column("Cost Code", 44, "@s11"),
                                 ui::Column("Description", 139, "@s60"), ui::Column("Amount", 60, "@n-17.2", 'R')},
                                &rows_);
  list.setUse("?List1").stripe(ui::colors::ButtonFace);
  window_.string("* Cost Codes not currently budgeted on this job (a new budget line item will be inserted)");
  ui::OptionGroup& process = window_.option("Process to Perform", process_);
  process.setUse("?LOC:Process");
  process.radio("Insert a Change Order (this will change Current Budget amounts)", "C");
  process.radio("No Change Order (this will change Original and Current Budget amounts)", "N");
  proceed_ = &window_.button("Proceed").setUse("?Proceed");
  cancel_ = &window_.button("Cancel").setUse("?Cancel");
}

// True when the option went in.
bool OptionInsertWindow::run() {
  bool inserted = false;
  while (auto event = window_.accept()) {
    if (event->accepted(*proceed_)) {
      // Only "N" selects the original budget; any other value is carried out as a change order, in
      // line with the preset choice.
      const OptionProcess process = process_.str() == "N" ? OptionProcess::OriginalBudget : OptionProcess::ChangeOrder;
      inserted = insertPurchaseOption(coid_, process, preview_.total);
      // The window closes whether or not the insertion worked. After a failure run() returns
      // false, and the user has to start again from the caller to retry.
      window_.close();
    } else if (event->accepted(*cancel_)) {
      window_.close();
    }
  }
  return inserted;
}

}  // namespace

void ImportPurchaseOption() {
  (void)ui::takeRequest();
  // Set before the first check, so a refused right, an unreadable option, Cancel and a failed
  // insertion all answer cancelled. Only a committed insertion replaces it at the end.
  ui::GLOBALRESPONSE() = ui::RequestCancelled;
  if (!mayChangeJobs()) {
    refuseJobChanges();
    return;
  }
  // Kept in 64 bits so that the range test below sees the whole number. The narrowed copy alone
  // would mislead: 4294967296 becomes 0 as a 32-bit value. The copy is used only once the number
  // has proved to be from 1 to 4294967295.
  const long long number = vlt::suite::DecimalVariable().value().toInt64();
  const auto coid = static_cast<std::uint32_t>(number);
  std::optional<OptionPreview> preview;
  if (number > 0 && number <= UINT32_MAX) preview = previewOption(coid, JCH.JobID.str());
  if (!preview) {
    ui::Message(vlt::errorText() + " Reading JCCOH", "ImportPurchaseOption", ui::Icon::Exclamation);
    return;
  }
  // The preview is moved into the window, so the local one must not be read after this line.
  OptionInsertWindow window(coid, std::move(*preview));
  if (window.run()) ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
