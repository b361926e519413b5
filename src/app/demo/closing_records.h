// What job closing finds in the demo company beyond its jobs: a posting slot
// (NetUser row) for every user, idle; and an open purchase order of the first
// active job that brings two stock items, one in its stock unit ("SHT" of
// form plywood) and one in another unit (rebar by the "TON", twenty "CWT"
// each, through its INCNVRT row), so that reconciling the job's orders at its
// closing takes their undelivered quantities off the items' quantities on
// order. The items' quantities on order are set to what these lines still
// bring. The company's closing accounts are in its settings
// (company_records.h).
#pragma once

#include <string>
#include <vector>

#include "app/demo/items.h"
#include "app/demo/job.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/sys.h"

namespace vltjc::demo {

// The company ID the demo's posting slots name, whatever its folder: a host
// that opens the demo sets COMPANYID to it (the same seed gives the same
// tables in any folder).
inline constexpr const char* kDemoCompanyId = "DEMO";

struct ClosingRecords {
  std::vector<vlt::tables::NetUserRecord> slots;
  std::vector<vlt::tables::INCNVRTRecord> conversions;
  std::vector<vlt::tables::POMasterRecord> orders;
  std::vector<vlt::tables::PODetailRecord> lines;
};

// The posting slots of `users` for the company named `companyId`.
std::vector<vlt::tables::NetUserRecord> postingSlots(const std::vector<vlt::tables::USERFILERecord>& users,
                                                     const std::string& companyId);

// The items' quantities on order: what the inventory order still brings.
void setQuantitiesOnOrder(DemoItems& items);

// The inventory order of `jobId` (numbered on from `numbers`) with its unit
// conversion.
void addInventoryOrder(ClosingRecords& records, const std::string& jobId, std::uint32_t vendorId,
                       std::int32_t orderDate, Numbering& numbers);

}  // namespace vltjc::demo
