// The map of a job's address: the address line each place gives and the
// search address it becomes.
#include <gtest/gtest.h>

#include "platform/data/tables/jc_job.h"
#include "platform/suite/display_map.h"

namespace vlt::suite {
namespace {

using vlt::tables::JCH;

TEST(DisplayMap, EachPlaceGivesItsOwnAddressWithBlankPartsLeftOut) {
  JCH = {};
  JCH.Address = "12 Main St";
  JCH.City = "Denver";
  JCH.State = "CO";
  JCH.Zip = "80202";
  JCH.ArchitectAddress = "400 Elm Ave";
  JCH.ArchitectAddress2 = "Suite 5";
  JCH.ArchitectZip = "80301";
  JCH.BankAddress = "1 Bank Plaza";
  JCH.BankCountry = "Canada";
  EXPECT_EQ(mapAddress("Job"), "12 Main St, Denver, CO 80202");
  EXPECT_EQ(mapAddress("Architect"), "400 Elm Ave, Suite 5, 80301");
  EXPECT_EQ(mapAddress("Bank"), "1 Bank Plaza, Canada");
  EXPECT_EQ(mapAddress("Customer"), "");
}

TEST(DisplayMap, TheAddressFollowsTheSearchAddressEncoded) {
  EXPECT_EQ(mapSearchAddress(kDefaultMapSearch, "12 Main St, Denver & Co; x=1"),
            "https://www.openstreetmap.org/search?query=12%20Main%20St%2C%20Denver%20%26%20Co%3B%20x%3D1");
}

}  // namespace
}  // namespace vlt::suite
