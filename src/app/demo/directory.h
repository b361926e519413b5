// The demo company's people, partners and price book, made once before any
// job: employees (executives, project managers, superintendents and crews),
// customers, vendors by kind, the cost-code dictionary, the equipment fleet
// and the certified crafts. Jobs draw from these lists; the writer stores them
// as the company's tables.
//
// The cost-code dictionary is the same for every seed: codes of six digits,
// division (two), section (two) and item (two). A division heading ends in
// "0000" and a section heading in "00", so the company's series settings
// (first level five digits, second level three) find them; a budgeted code
// never ends in "00".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo/random.h"

namespace vltjc::demo {

// Money in cents and quantities in hundredths: the demo adds and splits
// them as whole numbers, so every total is exact.
using Cents = std::int64_t;

struct CostCode {
  std::string code;
  std::string description;
  bool heading = false;
  std::string types;    // cost types a job may budget under it, e.g. "LM"
  std::string unit;     // unit of the non-hour types
  Cents unitCost = 0;   // per unit of the non-hour types
  Cents laborRate = 0;  // per hour
  Cents equipmentRate = 0;
  std::string craft;  // certified craft of its labour
  std::string trade;  // word in a subcontractor's name, for subcontracted codes
  int share = 0;      // how large its budget runs beside other codes, 1 to 9
};

enum class Role { Executive, ProjectManager, Superintendent, Crew };

struct Employee {
  int id = 0;
  std::string first, middle, last;
  Role role = Role::Crew;
  Cents rate = 0;  // per hour
  std::string city;
  std::string fullName() const;
  std::string initials() const;
};

struct Customer {
  int id = 0;
  std::string name;
  std::string city;
  char type = 'C';  // C commercial, G public owner, R residential developer
  std::string contact;  // blank for a few owners, who leave no name
  std::string email;    // blank for a few owners, who take no e-mail
};

enum class VendorKind { Subcontractor, Supplier, Equipment, Services };

struct Vendor {
  int id = 0;
  std::string name;
  VendorKind kind = VendorKind::Supplier;
  std::string trade;  // subcontractors: the trade word of the codes they take
  std::string city;
  int discountPercent = 0;  // early-payment discount offered
  std::string contact;
  std::string email;  // blank for a few vendors, who take no e-mail
};

// The roofing subcontractor whose name is stored the way the suite keeps a
// name to be printed reversed ("Roofing Co;Acme" prints "Acme Roofing Co").
inline constexpr const char* kReversedVendorName = "Roofing Co;Acme";

struct Machine {
  std::string id;
  std::string description;
  Cents rate = 0;  // charged to jobs per hour
};

struct Craft {
  std::string id;
  std::string description;
  Cents rate = 0;  // per hour, regular time
};

// A craft's hourly rates on a row that keeps them (PRCERT, JCWage), in
// dollars: regular, overtime at time and a half, premium time at double.
template <class Row>
void setCraftRates(Row& row, const Craft& craft) {
  row.RegularRate = static_cast<double>(craft.rate) / 100;
  row.OvertimeRate = static_cast<double>(craft.rate * 3 / 2) / 100;
  row.PremiumRate = static_cast<double>(craft.rate * 2) / 100;
}

struct Place {
  std::string city;
  std::string county;
  std::string zip;
};

class Directory {
 public:
  // Sized for the number of jobs: more jobs, more people and partners.
  Directory(int jobs, Random& random);

  const std::vector<CostCode>& costCodes() const { return costCodes_; }
  const std::vector<Employee>& employees() const { return employees_; }
  const std::vector<Customer>& customers() const { return customers_; }
  const std::vector<Vendor>& vendors() const { return vendors_; }
  const std::vector<Machine>& fleet() const { return fleet_; }
  const std::vector<Craft>& crafts() const { return crafts_; }
  static const std::vector<Place>& places();

  const CostCode* costCode(const std::string& code) const;
  const Employee& employee(int id) const { return employees_.at(static_cast<std::size_t>(id - 1)); }
  const Vendor& vendor(int id) const { return vendors_.at(static_cast<std::size_t>(id - 1)); }
  const Customer& customer(int id) const { return customers_.at(static_cast<std::size_t>(id - 1)); }
  const Place& place(const std::string& city) const;

  std::vector<int> employeesIn(Role role) const;
  // Vendors of a kind; subcontractors of one trade when a trade is given.
  std::vector<int> vendorsOf(VendorKind kind, const std::string& trade = {}) const;

  // The project manager whose user is restricted to the jobs he manages.
  int restrictedManager() const { return employeesIn(Role::ProjectManager).front(); }
  // The subcontractor named kReversedVendorName.
  int reversedNameVendor() const { return vendorsOf(VendorKind::Subcontractor, "Roofing").front(); }

 private:
  void addContacts();

  std::vector<CostCode> costCodes_;
  std::vector<Employee> employees_;
  std::vector<Customer> customers_;
  std::vector<Vendor> vendors_;
  std::vector<Machine> fleet_;
  std::vector<Craft> crafts_;
};

}  // namespace vltjc::demo
