/*
 * Shows the wage rate records in a browse list, each with its job's name and its fringe table's
 * description, and lets the caller have one chosen. The job name comes through a join, while the
 * description is looked up separately as each row is filled. The request is taken at the start and
 * decides both how the list behaves and what response is left at the end.
 */
#include "budget/wage_rate_lookup.h"

#include <string>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// Table 0 means none and is answered without a read. Otherwise the key is set in the cleared
// PRUnTabl buffer and fetched, so each call overwrites that buffer; a failed fetch gives a blank
// description.
std::string wageRateFringeDescription(std::uint16_t table) {
  if (table == 0) return {};
  PRUnTabl.clear();
  PRUT.TableID = table;
  return PRUnTabl.fetch(PRUnTablFile::KEYTABLEID) == 0 ? PRUT.Description.str() : std::string();
}

}  // namespace

void BrowsePRWageRate() {
  const int request = ui::takeRequest();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCWage, &JCHeader, &PRUnTabl})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "BrowsePRWageRate", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  ui::Window window("Lookup Wage Rate Tables");
  window.setProcedure("BrowsePRWageRate");
  window.setIcon("pr.ico");
  window.help("BrowsePRWageRate").spellCheck().calculator().useUserFont();
  ui::BrowseList browse(window, JCWage);
  browse.list().setUse("?BROWSE:1");
  // An outer join keeps a wage rate in the list even when its job record is not found.
  browse.outerJoin(JCHeader, JCHeaderFile::KEYJOBID, &JCWageRecord::JobID);
  browse.column({"Job ID", 44, "@s10"}, &JCWageRecord::JobID)
      .column({"Job Name", 120, "@s30"}, &JCHeaderRecord::JobName)
      .column({"Cert Craft", 40, "@s8"}, &JCWageRecord::CertifiedID)
      .column(ui::Column("Regular", 36, "@n6.3", 'R').under("Wage Rates"), &JCWageRecord::RegularRate)
      .column(ui::Column("Overtime", 36, "@n6.3", 'R').under("Wage Rates"), &JCWageRecord::OvertimeRate)
      .column(ui::Column("ID", 20, "@n3", 'R').under("Fringe Benefit Table"), &JCWageRecord::TableID)
      .column(ui::Column("Description", 120, "@s30").under("Fringe Benefit Table"));
  browse.addSortOrder(JCWageFile::KEYJOBCERT).locator(&JCWageRecord::JobID, ui::Locator::Step);
  // The last column is bound to no field and is filled here through cells.back(), so Description
  // has to stay the last column.
  browse.setQueueRecord = [&](ui::Row& row) {
    row.cells.back().value = wageRateFringeDescription(JCW.TableID);
  };
  browse.stripe(ui::colors::ButtonFace);
  // Any request other than selecting turns into viewing, so the list is not opened for changes.
  browse.setRequest(request == ui::SelectRecord ? ui::SelectRecord : ui::ViewRecord);
  ui::Button& close = window.button("Close").setUse("?CLOSE");
  ui::Button& sendTo = window.button("").setUse("?SENDTO");
  sendTo.setIcon("sendto.ico").setTip("Send List Contents To...");
  auto send = [&] {
    // The popup item calls this too and is not disabled with the button, so the empty list is
    // tested here.
    if (browse.list().count() == 0) return;
    (void)vlt::suite::SendTo_Window(browse, "Wage Rate Tables");  // a failure was explained to the user
  };
  browse.popupItem("SendTo", send);
  while (auto event = window.accept()) {
    const bool taken = browse.take(*event);
    // Set before the continue below, so the button follows the row count even after events the
    // browse took itself.
    sendTo.disable(browse.list().count() == 0);
    if (taken) continue;
    if (event->accepted(sendTo)) {
      send();
    } else if (event->accepted(close)) {
      window.close();
    }
  }
  ui::GLOBALRESPONSE() =
      request != ui::SelectRecord || browse.selected() ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace vltjc
