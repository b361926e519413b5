// The change-order forms on the books' job J1, worked through the driver as
// the job form opens them: the job in the JCHeader buffer, the order's
// change-order IDs known, the cost-code length 4.
//
// Beside the books' lines (0100L, 0200S, 0300M) the job has two more
// subcontract lines, 0400S and 0500S; the three S lines belong to vendor 12
// "Roofing Co". Activities "Excavation" and "Framing" are linked to 0100L,
// "Roofing" to 0300M. The reasons "Owner request" and "Design change" are
// offered for a detail line. The phases are "Foundations" (phase one) and
// "Roof" (phase two, billed first), beside a phase of another order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "books_fixture.h"
#include "platform/data/schema.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/ui/snapshot.h"

namespace vltjc::test {

class ChangeOrderForms : public ChangeOrderBooks {
 protected:
  ChangeOrderForms();

  // Starts the header form with `request` on the stored order `coid` (0 for
  // an insert); the form's answer and the job buffer's contract are kept
  // when it returns.
  // `first` runs in the session before the form opens.
  void openOrder(int request, std::uint32_t coid = 0, std::function<void()> first = {});
  // Presses the button and waits until the session is idle again.
  void press(const char* button);
  void answer(const char* button);
  // Presses the form's button and expects the session to have ended.
  void finish(const char* button);

  // What the form's window shows (a safe title while none is open).
  std::string title();
  std::string messageText();

  // A stored order, written on the test's thread.
  static std::uint32_t storeOrder(const std::string& id, const std::string& status, const vlt::Decimal& approved,
                                  std::uint32_t phase = 0);
  static vlt::tables::JCCOHRecord storedOrder(std::uint32_t coid);
  static std::vector<vlt::tables::JCCODRecord> detailLinesOf(std::uint32_t coid);
  static std::vector<vlt::tables::JCActCORecord> delaysOf(std::uint32_t codid);
  static std::int64_t delayRows();

  // After a print button: the document's preview is answered with its
  // e-mail button, which makes the PDF, and every notice after it with its
  // first button, until a form waits again. The text of the PDF
  // `name` made in the company folder (then removed), "" when none was made.
  std::string printedDocument(const std::string& name);
  int previews_ = 0;
  std::vector<std::string> notices_;  // "caption: text" of the notices answered

  // Every row of the tables a change order touches, by table.
  using TableRows = std::map<std::string, std::vector<std::vector<vlt::data::Value>>>;
  static TableRows everyTable();

  std::uint32_t excavation_ = 0, framing_ = 0, roofing_ = 0;
  std::uint32_t ordersPhase_ = 0;
  int response_ = 0;
};

}  // namespace vltjc::test
