// Pick lists: the suite's select-mode lists over its tables (accounts,
// fiscal periods, customers, departments, tax codes, vendors and payables
// batches, employees, payroll crafts, classes, fringe tables and codes,
// deductions, states and localities, inventory items, purchase orders).
//
// A caller puts what the person typed into the table's buffer (the key's
// field), sets GLOBALREQUEST to select (4) and opens the list. The list
// opens on the record at or after that value in the key's order; "&Select",
// Enter or a double click chooses the highlighted row: its record stands in
// the buffer and GLOBALRESPONSE is 1. "Cancel" (or Esc, or the close box)
// answers 2 and leaves the buffer as the list left it, so the caller keeps
// its own field's value and reads nothing from the buffer. A request other
// than select shows the same list for looking only (no Select button).
//
// pickList() is the one window; each set-up below names its table, key,
// columns and title, and may limit the rows by a condition in code over the
// table's buffer (never a filter text).
#pragma once

#include <functional>
#include <string>

#include "platform/data/file.h"
#include "platform/ui/browse.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vlt::suite {

namespace detail {
// The window's loop, once the list is built: GLOBALRESPONSE as above.
void runPickWindow(ui::Window& window, ui::BrowseList& browse, int request);
}  // namespace detail

template <class T>
void pickList(std::string title, std::string procedure, data::File<T>& file, data::KeyRef<T> key,
              const std::function<void(ui::BrowseList&)>& columns, std::function<bool()> keep = {}) {
  const int request = ui::takeRequest();
  if (file.ensureOpen() != 0) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ui::Window window(std::move(title));
  window.setProcedure(std::move(procedure));
  ui::BrowseList browse(window, file);
  browse.list().setUse("?Browse:1");
  columns(browse);
  ui::SortOrder& order = browse.addSortOrder(key);
  if (keep) order.filter(std::move(keep));
  browse.startAtCurrent();
  detail::runPickWindow(window, browse, request);
}

// General-ledger accounts (GLMaster by account): Account, Description.
void BrowseGLMaster();
// Customers (ARCust by number): Customer ID, Customer Name.
void BrowseARCust();
// Departments (GLDep by ID): Department, Description.
void BrowseGLDep();
// Fiscal periods (GLFISCAL by period): Period, Label, Description, Ending.
void BROWSEGLFISCAL();
// Sales tax codes (ARTCODE by code): Tax Code, Description, Rate.
void BrowseTaxCodes();
// Opens `list` in select mode; true when a row was chosen (its record then
// stands in the table's buffer).
bool pickedFrom(void (*list)());

// The list opened at `value` (set into `key`, the key field of the table's
// cleared buffer); the chosen row's key into `value`. False when the list was
// left without a choice: `value` stays as it was.
template <class T, class Key, class Value>
bool pickInto(data::File<T>& file, Key& key, void (*list)(), Value& value) {
  const auto copy = [](auto& to, const auto& from) {
    if constexpr (requires { from.str(); })
      to = from.str();  // text fields of other widths
    else
      to = from;
  };
  file.clear();
  copy(key, value);
  if (!pickedFrom(list)) return false;
  copy(value, key);
  return true;
}

// Vendors (APVendor by number): Vendor ID, Vendor Name, City.
void BrowseAPVendor();
// Employees (PREmp by number): Employee ID, Name.
void BrowsePREmp();
// Workers' compensation classes (PRWC by code): Code, Description.
void BROWSEPRWC();
// General-liability classes (PRLIAB by code): Code, Description.
void BROWSEPRLIAB();
// Certified crafts (PRCERT by craft): Craft, Description.
void BROWSEPRCERT();
// Fringe tables (PRUnTabl by table number): Table, Description.
void BROWSEPRUNTABL();
// Fringe benefit codes (PRFringe by code): ID, Description, Account.
void BROWSEPRFRINGE();
// Payroll deductions (PRDed by number): Ded #, Description.
void BROWSEPRDED();
// Payables batches (APBATCH by number): Batch, Description.
void BROWSEAPBATCH();
// Payroll states (PRSTATE by state): State, Description.
void BROWSEPRSTATE();
// Payroll localities (PRLOCAL by locality): Locality, State, Description;
// every locality, or only those whose state is exactly `state` (blank: the
// localities without a state).
void BROWSEPRLOCAL();
void BROWSEPRLOCAL(const std::string& state);
// Inventory items (INMaster by item): Item ID, Description, Unit.
void BROWSEINMASTER();
// Purchase orders (POMaster by order ID): PO Number, Vendor, Job, Issued,
// Total; the stand-in of the purchase-order library's list.
void BROWSEPOMASTER();
// The equipment library's machines (EQHeader by equipment ID): Equipment ID,
// Description.
void BROWSEEQHEADER();

}  // namespace vlt::suite
