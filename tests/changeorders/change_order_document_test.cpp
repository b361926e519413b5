// The change-order documents as printed pages: the owner change order's
// figures, itemised lines and delay text, the subcontract change order's
// number, the contract's body and price (one line or a vendor's lines
// combined), the addressee and company blocks, the logo, and the records a
// document cannot do without.
#include <gmock/gmock.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "platform/runtime/decimal.h"
#include "platform/suite/data_globals.h"

namespace vltjc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vlt::Decimal;
using vlt::operator""_d;
using namespace sheet_at;

using OwnerDocument = ChangeOrderDocumentTest;

// The job's contract stands at 100,000.00. An approved 5,000.00 is already inside it, so the
// previous figure is worked back to 95,000.00; for the other two statuses the amount is added on
// top, giving 105,000.00.
TEST_F(OwnerDocument, AnApprovedOrderIsInTheContractAlreadyAnyOtherIsAdded) {
  struct Case {
    const char* status;
    const char* previous;
    const char* revised;
  };
  for (const Case& c : {Case{"Approved", "95,000.00", "100,000.00"}, Case{"Pending", "100,000.00", "105,000.00"},
                        Case{"Internal", "100,000.00", "105,000.00"}}) {
    const Printed printed = print(owner(addOrder("CO-1", c.status, 5000_d, 0, "Add a canopy")));
    ASSERT_EQ(printed.pages.size(), 1u) << c.status;
    EXPECT_EQ(printed.at(kChangeX, kChangeY), "5,000.00") << c.status;
    EXPECT_EQ(printed.at(kChangeX, kPreviousY), c.previous) << c.status;
    EXPECT_EQ(printed.at(kChangeX, kRevisedY), c.revised) << c.status;
    EXPECT_EQ(printed.at(kChangeX, kPriceY), "") << "a change order shows no contract price";
  }
}

TEST_F(OwnerDocument, HeadsTheOrderWithItsNumberDateJobAndCustomer) {
  const Printed printed = print(owner(addOrder("CO-7", "Approved", 5000_d, 0, "Add a canopy")));
  EXPECT_EQ(printed.at(kNumberX, kNumberY), "NUMBER: CO-7");
  // Each expected string is one printed row with its blocks joined from left to right, which is
  // why the customer's name and the job's name share a string. The customer has a second address
  // line and the job has none, so the job's city sits one row higher than the customer's.
  EXPECT_THAT(printed.rows(0, kBodyTop),
              ElementsAre("CHANGE ORDER", "Summit Builders", "100 Main St", "Denver, CO  80202", "NUMBER: CO-7",
                          "CONTACT PHONE DATE", "TO", "303-555-0100 3/15/26", "JOB NAME/LOCATION",
                          "Acme Builders Alpha Tower", "9 Oak Ave 1 Tower Rd", "Suite 4 Boulder, CO  80301",
                          "Golden, CO  80401", "JOB PHONE", "CONTRACT/JOB NUMBER", "J1 303-555-0199",
                          "We hereby agree to the change(s) or additional work specified below:"));
  EXPECT_THAT(printed.body(), ElementsAre("Add a canopy"));
  EXPECT_EQ(printed.at(1333, 8250 + 1115), "Progress payments");
  EXPECT_EQ(printed.at(250 + 906, 500 + 7562),
            "NOTE: This Change Order becomes part of and in conformance with the existing contract.");
}

// The lines add up to 4,000.00 against 5,000.00 approved, and the remaining 1,000.00 prints as
// profit. The 0450X line shows its description with no cost type after it.
TEST_F(OwnerDocument, ItemisesTheDetailLinesWithTheirCostTypes) {
  const std::uint32_t coid = addOrder("CO-2", "Approved", 5000_d, 0, "Extras");
  addDetail(coid, "0100L", 2500_d);
  addDetail(coid, "0250B", 1000_d);
  addDetail(coid, "0450X", 500_d);
  const Printed printed = print(owner(coid, true));
  EXPECT_THAT(printed.body(),
              ElementsAre("Extras", "Framing (Labor cost) 2,500.00", "Site overhead (Overhead cost) 1,000.00",
                          "Allowance 500.00", "Profit 1,000.00"));
  EXPECT_THAT(print(owner(coid, false)).body(), ElementsAre("Extras")) << "not itemised";
}

// Profit is the approved amount less the sum of the lines, so -1,000.00 less -1,500.00 gives
// 500.00. It is left out when the two agree, when there are no lines to compare, and when the
// approved amount is zero, even though 4,000.00 of lines would then differ from it.
TEST_F(OwnerDocument, PrintsAProfitLineOnlyWhenTheLinesDifferFromTheApprovedAmount) {
  struct Case {
    Decimal approved;
    std::vector<Decimal> lines;
    std::vector<std::string> body;
  };
  const Case cases[] = {
      {5000_d, {4000_d}, {"Framing (Labor cost) 4,000.00", "Profit 1,000.00"}},
      {5000_d, {3000_d, 2000_d}, {"Framing (Labor cost) 3,000.00", "Framing (Labor cost) 2,000.00"}},
      {5000_d, {}, {}},
      {0_d, {4000_d}, {"Framing (Labor cost) 4,000.00"}},
      {-1000_d, {-1500_d}, {"Framing (Labor cost) -1,500.00", "Profit 500.00"}},
  };
  for (const Case& c : cases) {
    // The cases reuse one order number, but each gets its own COID, so the detail lines of earlier
    // cases do not show up in later ones.
    const std::uint32_t coid = addOrder("CO-P", "Approved", c.approved);
    for (const Decimal& amount : c.lines) addDetail(coid, "0100L", amount);
    EXPECT_EQ(print(owner(coid, true)).body(), c.body) << c.approved.toString();
  }
}

// Zero days print nothing, one day is spelled out, and other counts print as figures, a negative
// one included.
TEST_F(OwnerDocument, SaysHowManyDaysTheOrderDelaysTheProjectEvenWithoutAMemo) {
  struct Case {
    int days;
    std::vector<std::string> body;
  };
  const Case cases[] = {
      {1, {"This Change Order will delay the project completion date by one day."}},
      {12, {"This Change Order will delay the project completion date by 12 days."}},
      {0, {}},
      {-2, {"This Change Order will delay the project completion date by -2 days."}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(print(owner(addOrder("CO-D", "Pending", 100_d, c.days))).body(), c.body) << c.days;
  // The delay sentence follows the memo and does not replace it.
  EXPECT_THAT(print(owner(addOrder("CO-M", "Pending", 100_d, 3, "Memo"))).body(),
              ElementsAre("Memo", "This Change Order will delay the project completion date by 3 days."));
}

using SubcontractDocument = ChangeOrderDocumentTest;

TEST_F(SubcontractDocument, NumbersTheChangeByItsOwnNumberOrElseTheOrders) {
  const std::uint32_t coid = addOrder("CO-9", "Approved", 0_d);
  const std::uint32_t plain = addDetail(coid, "0200S", 1200_d, [](auto& d) { d.Specs = "Extra ridge vent"; });
  const std::uint32_t numbered = addDetail(coid, "0200S", 300_d, [](auto& d) { d.SubChangeOrderNumber = "SCO-2"; });
  // The amount passed in is the subcontract after the change, and the previous figure is worked
  // back from it: 26,200.00 less the line's 1,200.00 gives 25,000.00. The order's own approved
  // amount is zero here, so the change shown can only come from the detail line.
  const Printed first = print(subcontract(plain, 26200_d));
  EXPECT_EQ(first.at(kNumberX, kNumberY), "NUMBER: CO-9");
  EXPECT_EQ(first.at(kChangeX, kChangeY), "1,200.00");
  EXPECT_EQ(first.at(kChangeX, kPreviousY), "25,000.00");
  EXPECT_EQ(first.at(kChangeX, kRevisedY), "26,200.00");
  EXPECT_THAT(first.body(), ElementsAre("Extra ridge vent"));
  EXPECT_EQ(first.at(kToX, kToNameY), "Acme Roofing Co");
  EXPECT_EQ(print(subcontract(numbered, 26500_d)).at(kNumberX, kNumberY), "NUMBER: SCO-2");
}

TEST_F(SubcontractDocument, FindsTheBudgetLineOfAShortCode) {
  // A code shorter than the company's code length still names its line.
  const std::uint32_t coid = addOrder("CO-3", "Approved", 0_d);
  const std::uint32_t codid = addDetail(coid, "0300S", 500_d);
  inSession([] { vlt::suite::COSTCODELEN() = 8; });
  const Printed printed = print(subcontract(codid, 12500_d));
  // An empty missingTable means the records the document needs were found, the budget line among
  // them.
  EXPECT_EQ(printed.missingTable, "");
  EXPECT_EQ(printed.at(kToX, kToNameY), "Plain Paving");
}

using ContractDocument = ChangeOrderDocumentTest;

// A contract fills the price position and leaves the change, revised and note positions blank,
// while an owner change order leaves the price blank and fills the others.
TEST_F(ContractDocument, PrintsOneLineWithItsPriceAndABarAsALineBreak) {
  const Printed printed = print(contract("0200"));
  EXPECT_EQ(printed.at(kNumberX, kNumberY), "");
  EXPECT_THAT(printed.rows(0, 1000), ElementsAre("CONTRACT", "Summit Builders", "100 Main St"));
  EXPECT_THAT(printed.rows(kBodyTop - 500, kBodyTop),
              ElementsAre("We hereby agree to perform the work specified below:"));
  EXPECT_THAT(printed.body(), ElementsAre("Tear off", "Re-roof"));
  EXPECT_EQ(printed.at(kChangeX, kPriceY), "25,000.00");
  EXPECT_EQ(printed.at(kChangeX, kChangeY), "") << "a contract shows no change amount";
  EXPECT_EQ(printed.at(kChangeX, kRevisedY), "");
  EXPECT_EQ(printed.at(250 + 906, 500 + 7562), "") << "no note under a contract";
  EXPECT_EQ(printed.sheet.content.pdfName, "Contract.pdf");
}

// The request names 0400, yet the text starts at 0200S, because the vendor's lines are gathered in
// key order whichever one was asked for. Each begins with its mask and description. The price is
// their sum: 25,000.00 for 0200S plus 4,500.00 for the other two. 0300S belongs to another vendor
// and stays out.
TEST_F(ContractDocument, CombinesEveryLineOfTheVendorInKeyOrder) {
  const Printed printed = print(contract("0400", true));
  EXPECT_THAT(printed.body(), ElementsAre("(0200S) Roofing", "Tear off", "Re-roof", "(0400S) Gutters", "Seamless",
                                          "(0500S) Flashing", "Copper"));
  EXPECT_EQ(printed.at(kChangeX, kPriceY), "29,500.00");
  EXPECT_EQ(printed.at(kToX, kToNameY), "Acme Roofing Co");
}

TEST_F(ContractDocument, PrintsTheLineTheCallerHoldsNotTheStoredOne) {
  // The request still names the stored 0200 line; the record put in budgetLine below takes its
  // place for the text, the price and the vendor.
  ChangeOrderDocumentRequest request = contract("0200");
  JCCostRecord line{};
  line.RecordID = lineID("0900", "S");
  line.JobID = "J1";
  line.EntryMask = "0900S";
  line.CostType = "S";
  line.VendorNo = 8;
  line.CurrentBudget = 7777_d;
  line.Memo = "Not saved yet";
  request.budgetLine = line;
  const Printed printed = print(request);
  EXPECT_THAT(printed.body(), ElementsAre("Not saved yet"));
  EXPECT_EQ(printed.at(kChangeX, kPriceY), "7,777.00");
  EXPECT_EQ(printed.at(kToX, kToNameY), "Plain Paving");
}

using AddressBlocks = ChangeOrderDocumentTest;

// The name is split at the first semicolon, both parts are trimmed, and the second part is put in
// front. Later semicolons stay where they are, so "A;B;C" becomes "B;C A", and a name without one
// is unchanged.
TEST_F(AddressBlocks, TurnANameAroundAtItsSemicolon) {
  struct Case {
    const char* stored;
    const char* printed;
  };
  for (const Case& c : {Case{"Roofing Co;Acme", "Acme Roofing Co"}, Case{"Roofing Co;  Acme  ", "Acme Roofing Co"},
                        Case{"Plain Paving", "Plain Paving"}, Case{"A;B;C", "B;C A"}})
    EXPECT_EQ(addresseeName(c.stored), c.printed) << c.stored;
}

// The city line moves into the place of a blank second line, which leaves the third position empty
// and no gap in the block.
TEST_F(AddressBlocks, MoveTheCityLineUpWhenTheSecondLineIsBlank) {
  const Printed printed = print(contract("0200"));
  EXPECT_EQ(printed.at(kToX, kToLine1Y), "5 Ridge Rd");
  EXPECT_EQ(printed.at(kToX, kToLine2Y), "Lakewood, CO  80226");
  EXPECT_EQ(printed.at(kToX, kToLine3Y), "");
  EXPECT_EQ(printed.sheet.company.lines[1], "Denver, CO  80202") << "the company block moves up as well";
  EXPECT_EQ(printed.sheet.company.lines[2], "");
  EXPECT_EQ(printed.at(kJobX, kJobCityY), "Boulder, CO  80301") << "the job's city line";
}

TEST_F(AddressBlocks, AreBlankForAMissingCustomerAndItsMailGoesNowhere) {
  const Printed named = print(owner(addOrder("CO-1", "Pending", 100_d)));
  EXPECT_EQ(named.sheet.content.addressee.email, "pat@acme.example");
  EXPECT_EQ(named.sheet.content.addressee.contact, "Pat Owner");

  ChangeOrderDocumentRequest request = owner(addOrder("CO-2", "Pending", 100_d));
  // A customer number without a record does not stop the document, unlike the records tested under
  // MissingRecords. The address block prints blank, and mail and contact hold the "..." marker.
  request.job.CustomerID = 999;
  const Printed printed = print(request);
  ASSERT_EQ(printed.missingTable, "");
  for (const int y : {kToNameY, kToLine1Y, kToLine2Y, kToLine3Y}) EXPECT_EQ(printed.at(kToX, y), "") << y;
  EXPECT_EQ(printed.sheet.content.addressee.email, "...");
  EXPECT_EQ(printed.sheet.content.addressee.contact, "...");
}

// The vendor of 0300S does exist, so this covers blank fields in a found record; they give the
// same markers as a missing customer.
TEST_F(AddressBlocks, AVendorWithoutContactOrMailKeepsTheMarkers) {
  const std::uint32_t coid = addOrder("CO-5", "Approved", 0_d);
  const Printed printed = print(subcontract(addDetail(coid, "0300S", 10_d), 12010_d));
  EXPECT_EQ(printed.sheet.content.addressee.email, "...");
  EXPECT_EQ(printed.sheet.content.addressee.contact, "...");
}

using MissingRecords = ChangeOrderDocumentTest;

TEST_F(MissingRecords, StopTheDocumentNamingTheirTable) {
  const std::uint32_t coid = addOrder("CO-1", "Approved", 100_d);
  // This line's order exists but its mask has no budget line, so it serves both the itemised owner
  // case and the subcontract case.
  const std::uint32_t lost = addDetail(coid, "0999L", 100_d);
  // The reverse of the line above: the budget line exists, but no order has this COID.
  const std::uint32_t orphan = addDetail(coid + 50, "0100L", 100_d);
  struct Case {
    const char* what;
    ChangeOrderDocumentRequest request;
    const char* table;
  };
  ChangeOrderDocumentRequest noLine = contract("0200");
  noLine.budgetLineID = lineID("0999", "S");
  const Case cases[] = {
      {"order", owner(coid + 100), "JCCOH"},
      {"itemised line's budget line", owner(coid, true), "JCCost"},
      {"detail line", subcontract(lost + 100, 0_d), "JCCOD"},
      {"detail line's budget line", subcontract(lost, 0_d), "JCCost"},
      {"detail line's order", subcontract(orphan, 0_d), "JCCOH"},
      {"contract line", noLine, "JCCost"},
  };
  for (const Case& c : cases) {
    const Printed printed = print(c.request);
    // The table named is the one whose lookup failed, and the document stops before a page is
    // made, so no half-filled sheet comes out.
    EXPECT_EQ(printed.missingTable, c.table) << c.what;
    EXPECT_THAT(printed.pages, IsEmpty()) << c.what;
  }
}

using Logo = ChangeOrderDocumentTest;

TEST_F(Logo, IsScaledAndPlacedByItsRow) {
  struct Case {
    // A percentage of the fitted 425 by 850. 200 doubles it to 850 by 1,700, while 300 and 20 have
    // no effect and print the same size as 100.
    std::uint32_t scale;
    // Blank shows the logo and the company name in their usual places, and "C" shows both but
    // moves them. "L" shows the logo alone, "N" the name alone, and "B" neither.
    const char* placement;
    bool shown;
    int x, width, height;
    bool companyShown;
    // For "C" the name moves along with the logo's width: 1083 - 920 + 425 = 588.
    int companyX;
  };
  // A picture of 96 x 192 pixels is one inch by two: taller than 850, so
  // 425 wide and 850 high before its scale.
  const Case cases[] = {
      {200, "", true, 333, 850, 1700, true, 1083},  {300, "", true, 333, 425, 850, true, 1083},
      {20, "", true, 333, 425, 850, true, 1083},    {100, "C", true, 63, 425, 850, true, 1083 - 920 + 425},
      {100, "L", true, 333, 425, 850, false, 1083}, {100, "B", false, 0, 0, 0, false, 1083},
      {100, "N", false, 0, 0, 0, true, 1083},
  };
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.scale) + " " + c.placement;
    addLogo("OwnerCO", 96, 192, c.scale, c.placement);
    const Printed printed = print(owner(addOrder("CO-L", "Pending", 100_d)));
    const LogoLayout& logo = printed.sheet.logo;
    EXPECT_EQ(logo.shown, c.shown) << where;
    if (c.shown) {
      EXPECT_EQ(logo.x, c.x) << where;
      EXPECT_EQ(logo.width, c.width) << where;
      EXPECT_EQ(logo.height, c.height) << where;
      const auto image = std::find_if(printed.pages[0].items.begin(), printed.pages[0].items.end(), [](auto& item) {
        return std::holds_alternative<vlt::report::ImageItem>(item);
      });
      // Stops the test before the iterator is dereferenced when no image was drawn.
      ASSERT_NE(image, printed.pages[0].items.end()) << where;
      const auto& drawn = std::get<vlt::report::ImageItem>(*image);
      // The layout counts x from the sheet's left edge, which lies at 250 on the page, so 333 is
      // drawn at 583.
      EXPECT_EQ(drawn.x, 250 + c.x) << where;
      EXPECT_EQ(drawn.width, c.width) << where;
    }
    // at() gives an empty string where nothing is printed, so a hidden company name is checked at
    // the place it would have taken.
    EXPECT_EQ(printed.at(250 + c.companyX, kCompanyY), c.companyShown ? "Summit Builders" : "") << where;
    // The logo rows are removed after each case, so the next one finds only the row it adds
    // itself.
    inSession([] {
      ASSERT_EQ(Images.ensureOpen(), 0);
      Images.clear();
      ASSERT_EQ(Images.setFileOrder(), 0);
      while (Images.next() == 0) ASSERT_EQ(Images.remove(), 0);
    });
  }
}

// A logo kept as a BMP or GIF prints as the PNG made from it, at its size; a
// file that is no picture prints no logo.
TEST_F(Logo, ABmpOrGifLogoIsConvertedWhenTakenOutAndPrinted) {
  // 96 x 48 pixels of one colour: one inch by half an inch.
  std::string bmp = "BM";
  // Appends a number with its lowest byte first, as BMP headers need: 96 in four bytes becomes 60
  // 00 00 00 in hex.
  const auto put = [&bmp](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The file header takes 14 bytes and the picture header 40, so the pixels start at 54. A row of
  // 96 pixels at three bytes is 288 bytes, already a multiple of four, so the rows need no padding
  // and the file size is 54 + 288 * 48.
  put(54 + 96 * 3 * 48, 4), put(0, 4), put(54, 4), put(40, 4), put(96, 4), put(48, 4), put(1, 2), put(24, 2);
  // Sixteen of the picture header's 40 bytes are written above; these six zero fields fill the
  // other 24. The resolution is among them, so the file itself gives none.
  for (int i = 0; i < 6; ++i) put(0, 4);
  bmp += std::string(96 * 3 * 48, '\x80');
  // The length is passed explicitly because the data contains zero bytes, and a string built from
  // the literal alone would end at the first one.
  const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\xFF\xFF\xFF,\x00\x00\x00\x00\x01\x00"
                        "\x01\x00\x00\x02\x02\x44\x01\x00;",
                        35);
  const struct {
    const char* name;
    std::string bytes;
    bool shown;
    // Sizes are in thousandths of an inch at 96 pixels to the inch: 96 by 48 pixels give 1000 by
    // 500, and the GIF's single pixel gives 1000 / 96, cut to 10.
    int width, height;
  } cases[] = {{"logo.bmp", bmp, true, 1000, 500}, {"logo.gif", gif, true, 10, 10}, {"logo.txt", "not a picture", false, 0, 0}};
  for (const auto& c : cases) {
    const std::filesystem::path file = company_.folder() / c.name;
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // addLogoFile is given the path.
    std::ofstream(file, std::ios::binary) << c.bytes;
    addLogoFile("OwnerCO", file, 100, "");
    const Printed printed = print(owner(addOrder("CO-L", "Pending", 100_d)));
    EXPECT_EQ(printed.sheet.logo.shown, c.shown) << c.name;
    const auto image = std::find_if(printed.pages[0].items.begin(), printed.pages[0].items.end(), [](auto& item) {
      return std::holds_alternative<vlt::report::ImageItem>(item);
    });
    // Compares presence with the expectation in both directions: the text file must yield a page
    // without an image, and the other two must have one before it is read below.
    ASSERT_EQ(image != printed.pages[0].items.end(), c.shown) << c.name;
    if (c.shown) {
      const auto& drawn = std::get<vlt::report::ImageItem>(*image);
      // Both logo.bmp and logo.gif must be drawn from a file called logo.png, which shows that the
      // converted picture is used and not the stored one.
      EXPECT_EQ(std::filesystem::path(drawn.file).filename(), "logo.png") << c.name;
      EXPECT_EQ(drawn.width, c.width) << c.name;
      EXPECT_EQ(drawn.height, c.height) << c.name;
    }
    inSession([] {
      ASSERT_EQ(Images.ensureOpen(), 0);
      Images.clear();
      ASSERT_EQ(Images.setFileOrder(), 0);
      while (Images.next() == 0) ASSERT_EQ(Images.remove(), 0);
    });
  }
}

// The stored row stays the same throughout; only the company's flag changes. With the flag off a
// contract looks for a logo of its own kind, and since none was added it prints without one.
TEST_F(Logo, TheUniversalLogoServesEveryDocument) {
  addLogo("UniversalLogo", 96, 48, 100, "");
  changeCompany([](SystemsRecord& s) { s.UseUniversalLogo = 1; });
  EXPECT_TRUE(print(contract("0200")).sheet.logo.shown);
  changeCompany([](SystemsRecord& s) { s.UseUniversalLogo = 0; });
  EXPECT_FALSE(print(contract("0200")).sheet.logo.shown) << "no Subcontract logo";
}

}  // namespace
}  // namespace vltjc::test
