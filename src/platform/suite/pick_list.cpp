/*
 * Shows a table as a list to choose from and reports the outcome through GLOBALRESPONSE, with the
 * chosen record in the table's buffer. Each Browse procedure passes its title, key and columns to
 * pickList(), which takes the request, opens the table, builds the list and calls runPickWindow()
 * for the event loop. pickedFrom() wraps that exchange for callers: it sets the request, runs a
 * list and reads the response. Because the request is a global, it must be set right before the
 * list opens.
 */
#include "platform/suite/pick_list.h"

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"
#include "platform/ui/list.h"

namespace vlt::suite {

using namespace vlt::tables;

namespace detail {

void runPickWindow(ui::Window& window, ui::BrowseList& browse, int request) {
  ui::Button* select = nullptr;
  if (request == ui::SelectRecord) {
    select = &window.button("&Select").setDefault();
    browse.selectButton(*select);
  }
  // Any request other than select, an insert or change included, is turned into viewing here.
  browse.setRequest(request == ui::SelectRecord ? ui::SelectRecord : ui::ViewRecord);
  ui::Button& cancel = window.button(request == ui::SelectRecord ? "Cancel" : "Close");
  while (auto event = window.accept()) {
    // The list gets each event first; only one it leaves alone is compared with the Cancel or
    // Close button.
    if (browse.take(*event)) continue;
    if (event->accepted(cancel)) window.close();
  }
  // The answer rests on the list's own selection, not on which control ended the loop, so leaving
  // in any way without a choice gives the cancelled response.
  ui::GLOBALRESPONSE() = browse.selected() ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace detail

// Relies on the list setting GLOBALRESPONSE on every path, as pickList() does even when the table
// fails to open; otherwise an older response would be read as this one's.
bool pickedFrom(void (*list)()) {
  ui::GLOBALREQUEST() = ui::SelectRecord;
  list();
  return ui::GLOBALRESPONSE() == ui::RequestCompleted;
}

// pickList() deduces one record type from the file and the key, so a key of another table does not
// compile. The callback runs once, before the sort order is added and the list is positioned.
void BrowseGLMaster() {
  pickList("Select a General Ledger Account", "BrowseGLMaster", GLMaster, GLMasterFile::KeyAccount,
           [](ui::BrowseList& browse) {
             browse.column({"Account", 56, "@s12"}, &GLMasterRecord::Account)
                 .column({"Description", 160, "@s40"}, &GLMasterRecord::Description);
           });
}

// With the number 120 in the buffer and customers 100 and 150 in the table, the list opens on 150;
// the name plays no part in the starting position.
void BrowseARCust() {
  pickList("Select a Customer", "BrowseARCust", ARCust, ARCustFile::KEYCUSTOMERID, [](ui::BrowseList& browse) {
    browse.column({"Customer ID", 40, "@n_8", 'R'}, &ARCustRecord::CustomerID)
        .column({"Customer Name", 160, "@s50"}, &ARCustRecord::CustomerName, data::sort::NoCase);
  });
}

void BrowseGLDep() {
  pickList("Select a Department", "BrowseGLDep", GLDep, GLDepFile::KeyDepartmentID, [](ui::BrowseList& browse) {
    browse.column({"Department", 40, "@s5"}, &GLDepRecord::DepartmentID)
        .column({"Description", 140, "@s30"}, &GLDepRecord::Description);
  });
}

void BROWSEGLFISCAL() {
  pickList("Select a Fiscal Period", "BROWSEGLFISCAL", GLFISCAL, GLFISCALFile::KEYFISCALPERIODUP,
           [](ui::BrowseList& browse) {
             browse.column({"Period", 32, "@n5", 'R'}, &GLFISCALRecord::FISCALPERIOD)
                 .column({"Label", 32, "@s5"}, &GLFISCALRecord::FISCALPERIODLABEL)
                 .column({"Description", 80, "@s15"}, &GLFISCALRecord::DESCRIPTION)
                 .column({"Ending", 44, "@d1"}, &GLFISCALRecord::ENDDATE);
           });
}

void BrowseTaxCodes() {
  pickList("Select a Tax Code", "BrowseTaxCodes", ARTCODE, ARTCODEFile::KeyTaxCode, [](ui::BrowseList& browse) {
    browse.column({"Tax Code", 48, "@s10"}, &ARTCODERecord::TaxCode)
        .column({"Description", 140, "@s30"}, &ARTCODERecord::Description)
        .column({"Rate", 40, "@n9.4", 'R'}, &ARTCODERecord::TaxRate);
  });
}

void BrowseAPVendor() {
  pickList("Select a Vendor", "BrowseAPVendor", APVendor, APVendorFile::KEYVENDORID, [](ui::BrowseList& browse) {
    browse.column({"Vendor ID", 40, "@n_8", 'R'}, &APVendorRecord::VendorID)
        .column({"Vendor Name", 160, "@s50"}, &APVendorRecord::VendorName, data::sort::NoCase)
        .column({"City", 80, "@s30"}, &APVendorRecord::City);
  });
}

void BrowsePREmp() {
  pickList("Select an Employee", "BrowsePREmp", PREmp, PREmpFile::KEYEMPLOYEEID, [](ui::BrowseList& browse) {
    browse.column({"Employee ID", 40, "@n_6", 'R'}, &PREmpRecord::EMPLOYEEID)
        .column({"Name", 160, "@s50"}, &PREmpRecord::FULLNAME, data::sort::NoCase);
  });
}

// The window's procedure name is the string BrowsePRWC, whose case differs from the function's, as
// in the lists that follow; code that matches on the name has to use the string's spelling.
void BROWSEPRWC() {
  pickList("Select a Workers Comp Code", "BrowsePRWC", PRWC, PRWCFile::KEYWCID, [](ui::BrowseList& browse) {
    browse.column({"Code", 40, "@s8"}, &PRWCRecord::WCID)
        .column({"Description", 140, "@s30"}, &PRWCRecord::Description, data::sort::NoCase);
  });
}

void BROWSEPRLIAB() {
  pickList("Select a General Liability Code", "BrowsePRLiab", PRLIAB, PRLIABFile::KEYLBID,
           [](ui::BrowseList& browse) {
             browse.column({"Code", 40, "@s8"}, &PRLIABRecord::LBID)
                 .column({"Description", 140, "@s30"}, &PRLIABRecord::Description, data::sort::NoCase);
           });
}

void BROWSEPRCERT() {
  pickList("Select a Certified Craft", "BrowsePRCert", PRCERT, PRCERTFile::KEYCERTIFIEDID, [](ui::BrowseList& browse) {
    browse.column({"Craft", 40, "@s8"}, &PRCERTRecord::CertifiedID)
        .column({"Description", 140, "@s30"}, &PRCERTRecord::Description, data::sort::NoCase);
  });
}

void BROWSEPRUNTABL() {
  pickList("Select a Fringe Table", "BrowsePRUnTabl", PRUnTabl, PRUnTablFile::KEYTABLEID, [](ui::BrowseList& browse) {
    browse.column({"Table", 32, "@n6", 'R'}, &PRUnTablRecord::TableID)
        .column({"Description", 140, "@s30"}, &PRUnTablRecord::Description, data::sort::NoCase);
  });
}

void BROWSEPRFRINGE() {
  pickList("Select a Fringe Benefit", "BrowsePRFringe", PRFringe, PRFringeFile::KEYFRINGEID,
           [](ui::BrowseList& browse) {
             browse.column({"ID", 24, "@n3", 'R'}, &PRFringeRecord::FringeID)
                 .column({"Description", 100, "@s20"}, &PRFringeRecord::Description, data::sort::NoCase)
                 .column({"Account", 56, "@s12"}, &PRFringeRecord::Account);
           });
}

void BROWSEPRDED() {
  pickList("Select a Deduction", "BrowsePRDed", PRDed, PRDedFile::KEYDEDNUMBER, [](ui::BrowseList& browse) {
    browse.column({"Ded #", 28, "@n3", 'R'}, &PRDedRecord::DedNumber)
        .column({"Description", 140, "@s30"}, &PRDedRecord::Description, data::sort::NoCase);
  });
}

void BROWSEAPBATCH() {
  pickList("Select a Batch", "BrowseAPBatch", APBATCH, APBATCHFile::KEYBATCHID, [](ui::BrowseList& browse) {
    browse.column({"Batch", 32, "@n6", 'R'}, &APBATCHRecord::BatchID)
        .column({"Description", 140, "@s30"}, &APBATCHRecord::Description, data::sort::NoCase);
  });
}

void BROWSEPRSTATE() {
  pickList("Select a State", "BrowsePRState", PRSTATE, PRSTATEFile::KEYSTATEID, [](ui::BrowseList& browse) {
    browse.column({"State", 28, "@s2"}, &PRSTATERecord::StateID)
        .column({"Description", 140, "@s30"}, &PRSTATERecord::Description, data::sort::NoCase);
  });
}

namespace {

// Both overloads of BROWSEPRLOCAL share this set-up; with an empty keep, pickList() adds no filter
// and every locality shows.
void localityList(std::function<bool()> keep) {
  pickList(
      "Select a Locality", "BrowsePRLocal", PRLOCAL, PRLOCALFile::KEYLOCALID,
      [](ui::BrowseList& browse) {
        browse.column({"Locality", 36, "@s5"}, &PRLOCALRecord::LocalID)
            .column({"State", 28, "@s2"}, &PRLOCALRecord::StateID)
            .column({"Description", 140, "@s30"}, &PRLOCALRecord::Description, data::sort::NoCase);
      },
      std::move(keep));
}

}  // namespace

// This is the overload that pickedFrom() and pickInto() can be given, since they take a function
// without parameters.
void BROWSEPRLOCAL() { localityList({}); }

void BROWSEPRLOCAL(const std::string& state) {
  // The condition reads the PRLO buffer, so it judges the row standing there. Both sides lose
  // trailing blanks and must then match exactly: "IL " shows rows with "IL" but not "il", and a
  // blank state shows rows with a blank StateID.
  localityList([state = clip(state)] { return clip(PRLO.StateID.str()) == state; });
}

void BROWSEINMASTER() {
  pickList("Select an Item", "BrowseINMaster", INMaster, INMasterFile::KeyItemID, [](ui::BrowseList& browse) {
    browse.column({"Item ID", 64, "@s15"}, &INMasterRecord::ItemID)
        .column({"Description", 160, "@s60"}, &INMasterRecord::Description, data::sort::NoCase)
        .column({"Unit", 32, "@s8"}, &INMasterRecord::UnitName);
  });
}

// The list is sorted and positioned by KEYPOID, the order ID, while the first column shows
// PONumber; putting a PO number into the buffer does not move the starting row.
void BROWSEPOMASTER() {
  pickList("Purchase Orders", "BrowsePOMaster", POMaster, POMasterFile::KEYPOID, [](ui::BrowseList& browse) {
    browse.column({"PO Number", 60, "@s15"}, &POMasterRecord::PONumber)
        .column({"Vendor", 40, "@n_8", 'R'}, &POMasterRecord::VendorID)
        .column({"Job", 48, "@s10"}, &POMasterRecord::JobID)
        .column({"Issued", 44, "@d1"}, &POMasterRecord::IssueDate)
        .column({"Total", 60, "@n-15.2", 'R'}, &POMasterRecord::Total);
  });
}

// The ID is text, so EX10 sorts ahead of EX2, and a caller's starting value is placed by that
// order too.
void BROWSEEQHEADER() {
  pickList("Select Equipment", "BrowseEQHeader", EQHeader, EQHeaderFile::KEYEQUIPMENTID, [](ui::BrowseList& browse) {
    browse.column({"Equipment ID", 56, "@s10"}, &EQHeaderRecord::EquipmentID)
        .column({"Description", 160, "@s40"}, &EQHeaderRecord::Description, data::sort::NoCase);
  });
}

}  // namespace vlt::suite
