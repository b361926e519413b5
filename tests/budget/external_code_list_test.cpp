// The external codes of one cost code: tags become attachments when the list
// closes, codes of other cost codes move only after a question (or through
// "tag All"), and the form's percent and markup conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/external_codes.h"
#include "external_codes_fixture.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/color.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// 0100 has A1 and A4; A2 is free; A3 belongs to 0200.
class ExternalCodeList : public ExternalCodesCompany {
 protected:
  // Percent is passed for A1 alone, so the other rows get the default of 0. A blank cost code is
  // what makes a code free. The base constructor has already opened JCCodeLink and added 0100,
  // 0200 and 0300.
  ExternalCodeList() {
    addExternalCode("Xactimate", "A1", "0100", "75");
    addExternalCode("Xactimate", "A2", "");
    addExternalCode("Xactimate", "A3", "0200");
    addExternalCode("Xactimate", "A4", "0100");
  }

  // Starts the list in a driver session. The program and cost code are set in the same callable
  // that opens the list, because BrowseJCDLink takes no arguments and finds them in the module's
  // state. The request is set to 0 so that none left over from earlier reaches the list.
  void openList(const std::string& costCode = "0100") {
    // The cost code is captured by value: the session goes on after this helper returns, when a
    // temporary string behind the reference parameter is already gone.
    must(driver_->start([costCode] {
      externalCodesModule().ExternalProgram = "Xactimate";
      externalCodesModule().CostCode = costCode;
      ui::GLOBALREQUEST() = 0;
      BrowseJCDLink();
    }));
  }
  // Waiting for the session to end matters because the tags are written when the list closes; a
  // table read before that could still see the old attachments.
  void closeList() {
    must(driver_->press("&Close"));
    must(driver_->wait());
  }

  // One list row reduced to what the tests compare. The defaulted comparison lets whole lists be
  // checked at once, and a failed check prints a tagged code with a star, such as A1*.
  struct Shown {
    std::string code;
    bool tagged;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.code << (s.tagged ? "*" : "");
  }
  // Reads the tag from the icon in the first column and the code from the second. A row counts as
  // tagged only with exactly this icon name.
  std::vector<Shown> shown() {
    std::vector<Shown> rows;
    for (const auto& row : must(driver_->control("?List")).rows)
      rows.push_back({vlt::clip(row[1].text), row[0].icon == "~checkon.ico"});
    return rows;
  }
  // The row of the code as listed (1-based).
  int rowOf(const std::string& code) {
    // The result suits the driver's click and pick, which take 1-based rows. Callers that index a
    // vector subtract 1, so they need the code to be listed: the 0 returned on failure is not a
    // usable row.
    const std::vector<Shown> rows = shown();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].code == code) return static_cast<int>(i) + 1;
    ADD_FAILURE() << code << " is not listed";
    return 0;
  }
  // Reads the table and not the list, always in the order A1 to A4. A blank entry is a free code.
  std::vector<std::string> attachments() {
    return {attachedTo("Xactimate", "A1"), attachedTo("Xactimate", "A2"), attachedTo("Xactimate", "A3"),
            attachedTo("Xactimate", "A4")};
  }
};

using Codes = std::vector<std::string>;

// A3 is missing from the first list because codes of other cost codes are hidden until
// "?ShowAssigned" is checked. Closing without a change must write back the same attachments, for
// either cost code.
TEST_F(ExternalCodeList, OpeningAndClosingChangesNothing) {
  openList();
  EXPECT_EQ(driver_->top()->title, "Cost Code 0100 Associations");
  EXPECT_EQ(shown(), (std::vector<Shown>{{"A1", true}, {"A2", false}, {"A4", true}}));
  EXPECT_EQ(must(driver_->control("?List")).selection, 1);  // the first tagged code
  closeList();
  EXPECT_EQ(attachments(), (Codes{"0100", "", "0200", "0100"}));

  // For 0200 the hidden codes are A1 and A4. The free A2 comes first and the tagged A3 second,
  // which tells a selection of the first tag from a selection of the first row.
  openList("0200");
  EXPECT_EQ(shown(), (std::vector<Shown>{{"A2", false}, {"A3", true}}));
  EXPECT_EQ(must(driver_->control("?List")).selection, 2);  // its first tagged code, not the first row
  closeList();
  EXPECT_EQ(attachments(), (Codes{"0100", "", "0200", "0100"}));
}

// Uses both ways to change a tag: a click in the tag column for A1, and pick plus button for A2.
TEST_F(ExternalCodeList, UntaggingDetachesAndTaggingAttaches) {
  openList();
  must(driver_->click("?List", rowOf("A1"), 1));  // a click in the tag column
  must(driver_->pick("?List", rowOf("A2")));
  must(driver_->press("?Tag"));
  EXPECT_EQ(shown(), (std::vector<Shown>{{"A1", false}, {"A2", true}, {"A4", true}}));
  EXPECT_EQ(must(driver_->control("?List")).selection, rowOf("A2"));  // stays highlighted
  closeList();
  // A1 lost its tag and becomes blank, A2 gained one and gets 0100. A4 kept its tag, and A3 was
  // never listed, so both stay.
  EXPECT_EQ(attachments(), (Codes{"", "0100", "0200", "0100"}));
}

TEST_F(ExternalCodeList, ACodeOfAnotherCostCodeIsRedAndMovesOnlyAfterYes) {
  openList();
  // Admits A3 to the list, which makes four rows instead of three.
  must(driver_->check("?ShowAssigned", true));
  ASSERT_EQ(shown().size(), 4u);
  // The colour is read from the code's own cell, index 1. The free A2 serves as the
  // counterexample, so a list that is red throughout would fail.
  const auto rows = must(driver_->control("?List")).rows;
  EXPECT_EQ(rows[static_cast<std::size_t>(rowOf("A3") - 1)][1].colors.text, vlt::colors::Red);
  EXPECT_NE(rows[static_cast<std::size_t>(rowOf("A2") - 1)][1].colors.text, vlt::colors::Red);

  must(driver_->pick("?List", rowOf("A3")));
  must(driver_->press("?Tag"));
  EXPECT_EQ(driver_->top()->title, "Attach to New Cost Code?");
  EXPECT_EQ(must(driver_->control("?Text")).text,
            "External Code A3 has already been attached \nto Cost Code 0200. Do you wish to detach this \ncode from "
            "Cost Code 0200 and attach it to Cost \nCode 0100?");
  must(driver_->answer("&No"));
  EXPECT_FALSE(shown()[static_cast<std::size_t>(rowOf("A3") - 1)].tagged);
  must(driver_->click("?List", rowOf("A3"), 1));  // the tag column asks as well
  EXPECT_EQ(driver_->top()->title, "Attach to New Cost Code?");
  must(driver_->answer("&Yes"));
  EXPECT_TRUE(shown()[static_cast<std::size_t>(rowOf("A3") - 1)].tagged);
  must(driver_->press("?Tag"));  // untagging asks nothing
  EXPECT_EQ(driver_->top()->title, "Cost Code 0100 Associations");
  // The earlier Yes is not remembered: tagging A3 again after untagging it brings the question
  // back.
  must(driver_->press("?Tag"));
  must(driver_->answer("&Yes"));
  closeList();
  // A3 was tagged when the list closed, so it moved from 0200 to 0100; its tag changes in between
  // left no trace.
  EXPECT_EQ(attachments(), (Codes{"0100", "", "0100", "0100"}));
}

TEST_F(ExternalCodeList, TagAllUntagAllAndReverseWorkOnTheAdmittedCodes) {
  // One run of the list; the expected attachments stand in the order that attachments() returns.
  struct Case {
    const char* name;
    bool showAssigned;
    std::vector<const char*> buttons;
    Codes after;
  };
  // Reversing starts from A1 and A4 tagged and A2 untagged, so A2 alone ends up attached. A3 is
  // hidden in the last three cases and keeps 0200; in the first it is shown, and moves.
  const std::vector<Case> cases{
      {"tag All with linked codes shown moves them without asking", true, {"?TagAll"}, {"0100", "0100", "0100", "0100"}},
      {"tag All leaves hidden codes alone", false, {"?TagAll"}, {"0100", "0100", "0200", "0100"}},
      {"Untag all", false, {"?UntagAll"}, {"", "", "0200", ""}},
      {"Rev tags", false, {"?RevTags"}, {"", "0100", "0200", ""}},
  };
  for (const Case& c : cases) {
    // Puts the four rows back to their starting attachments, since the case before wrote its
    // result on closing. Each row is fetched by type and external code first, so that the update
    // changes that row and keeps its other fields.
    for (const auto& [code, costCode] : {std::pair{"A1", "0100"}, {"A2", ""}, {"A3", "0200"}, {"A4", "0100"}}) {
      JCCodeLink.clear();
      JCDL.Type = "Xactimate";
      JCDL.ExternalCode = code;
      ASSERT_EQ(JCCodeLink.fetch(JCCodeLinkFile::KEYTYPEEXTERNAL), 0);
      JCDL.CostCode = costCode;
      ASSERT_EQ(JCCodeLink.update(), 0);
    }
    openList();
    if (c.showAssigned) must(driver_->check("?ShowAssigned", true));
    for (const char* button : c.buttons) must(driver_->press(button));
    // The list still being the top window shows that no question was opened by the buttons.
    EXPECT_EQ(driver_->top()->title, "Cost Code 0100 Associations") << c.name;
    closeList();
    EXPECT_EQ(attachments(), c.after) << c.name;
  }
}

TEST_F(ExternalCodeList, ShowTagsCyclesThroughTaggedUntaggedAndAll) {
  openList();
  // The list starts out showing all, so three presses go round once. A3 appears in none of the
  // three states, because the codes of other cost codes are still hidden.
  for (const auto& [text, codes] : {std::pair{"Showing Tagged", Codes{"A1", "A4"}},
                                    std::pair{"Showing UnTagged", Codes{"A2"}},
                                    std::pair{"Show All", Codes{"A1", "A2", "A4"}}}) {
    must(driver_->press("?ShowTags"));
    EXPECT_EQ(must(driver_->control("?ShowTags")).text, text);
    Codes listed;
    for (const Shown& row : shown()) listed.push_back(row.code);
    EXPECT_EQ(listed, codes) << text;
  }
  closeList();
}

TEST_F(ExternalCodeList, ACodeAddedUntaggedIsDetachedAndADeletedTaggedCodeIsSkipped) {
  // Warning 32 is the one that "&Delete" raises below; its answer is set up before the list opens.
  warnings_.answer(32, ui::button::OK);
  openList();
  must(driver_->press("&Insert"));
  EXPECT_EQ(driver_->top()->title, "Adding an External Code");
  EXPECT_EQ(must(driver_->control("?JCDL:CostCode")).value, "0100");  // primed with the list's cost code
  must(driver_->type("?JCDL:ExternalCode", "NEW"));
  must(driver_->press("&OK"));
  EXPECT_EQ(attachedTo("Xactimate", "NEW"), "0100");  // saved by the form, but not tagged

  // A1 is tagged when it is deleted, so the list closes with a tag whose row is gone. The closing
  // must pass over it and still handle the others.
  must(driver_->pick("?List", rowOf("A1")));
  must(driver_->press("&Delete"));
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{32});
  closeList();
  // The rows come in record-ID order, which puts NEW last. It was saved with 0100 and is blank
  // now, because an untagged listed code is detached on closing.
  EXPECT_EQ(externalCodesOf("Xactimate"), (std::vector<ExternalCodeRow>{{"Xactimate", "A2", "", "0.00"},
                                                                      {"Xactimate", "A3", "0200", "0.00"},
                                                                      {"Xactimate", "A4", "0100", "0.00"},
                                                                      {"Xactimate", "NEW", "", "0.00"}}));
}

// ---- the form

class ExternalCodeForm : public ExternalCodesCompany {
 protected:
  // Into the buffer of the session's thread, as a list leaves the row for its form.
  static void readExternalCode(std::uint32_t id) {
    // Must run inside the session, since the form reads the record from that thread's buffer. A
    // failed ASSERT leaves this helper only; the caller carries on.
    ASSERT_EQ(JCCodeLink.ensureOpen(), 0);
    JCCodeLink.clear();
    JCDL.RecordID = id;
    ASSERT_EQ(JCCodeLink.fetch(JCCodeLinkFile::KEYRECORDID), 0);
  }
  // For any request but an insert, record 1 is loaded first, so the test has to add its row
  // beforehand and as the first one.
  void openForm(int request) {
    must(driver_->start([request] {
      externalCodesModule().ExternalProgram = "Xactimate";
      externalCodesModule().CostCode = "0100";
      if (request != ui::InsertRecord) readExternalCode(1);
      ui::GLOBALREQUEST() = request;
      UpdateJCDLink();
    }));
  }
  std::string valueOf(const char* control) { return vlt::clip(must(driver_->control(control)).value); }
  std::string shownIn(const char* control) { return std::string(vlt::trimmed(must(driver_->control(control)).text)); }
};

TEST_F(ExternalCodeForm, PercentAndMarkupConvertIntoEachOther) {
  // Percent is 100 / (1 + markup / 100), and markup the reverse. So 75 gives 100 / 0.75 - 100 =
  // 33.33, a markup of 25 gives 100 / 1.25 = 80, and -50 gives 100 / 0.5 = 200. The order of the
  // cases matters: both refusals expect the 200.00% left by the case before them.
  struct Case {
    const char* field;
    const char* typed;
    const char* percent;  // as the form shows them afterwards
    const char* markup;
    const char* refusal;  // the message's caption, or none
  };
  // One after another, each starting where the one before left the form.
  const std::vector<Case> cases{
      {"?JCDL:Percentage", "75", "75.00%", "33.33%", nullptr},
      {"?MarkupPercent", "25", "80.00%", "25.00%", nullptr},
      {"?JCDL:Percentage", "0", "", "", nullptr},  // no markup gives a percent of 0
      {"?MarkupPercent", "-50", "200.00%", "-50.00%", nullptr},
      {"?MarkupPercent", "-100", "200.00%", "", "Invalid Markup"},  // no percent: the last one stays
      {"?MarkupPercent", "-95", "200.00%", "", "Invalid Markup"},   // 2,000 % does not fit
  };
  addExternalCode("Xactimate", "CON", "0200", "10");
  openForm(ui::ChangeRecord);
  ASSERT_TRUE(driver_->top());
  EXPECT_EQ(driver_->top()->title, "Changing an External Code");
  EXPECT_EQ(shownIn("?MarkupPercent"), "");  // not derived when the form opens
  for (const Case& c : cases) {
    must(driver_->type(c.field, c.typed));
    // The message is on top of the form, so it has to be answered before the form's controls can
    // be read.
    if (c.refusal) {
      EXPECT_EQ(driver_->top()->title, c.refusal) << c.typed;
      must(driver_->answer("OK"));
    }
    EXPECT_EQ(shownIn("?JCDL:Percentage"), c.percent) << c.field << " " << c.typed;
    EXPECT_EQ(shownIn("?MarkupPercent"), c.markup) << c.field << " " << c.typed;
  }
  must(driver_->press("&OK"));
  must(driver_->wait());
  // The last accepted percent is saved, not the refused markup. The cost code stays the row's own
  // 0200, although the module's is 0100.
  EXPECT_EQ(externalCodes(), (std::vector<ExternalCodeRow>{{"Xactimate", "CON", "0200", "200.00"}}));
}

TEST_F(ExternalCodeForm, NoCostCodeAssociationClearsTheCodeForGood) {
  addExternalCode("Xactimate", "CON", "0200");
  openForm(ui::ChangeRecord);
  EXPECT_FALSE(must(driver_->control("?LOC:NoCode")).checked);
  EXPECT_TRUE(must(driver_->control("?JCDL:CostCode")).enabled);
  must(driver_->check("?LOC:NoCode", true));
  EXPECT_EQ(valueOf("?JCDL:CostCode"), "");
  EXPECT_FALSE(must(driver_->control("?JCDL:CostCode")).enabled);
  must(driver_->check("?LOC:NoCode", false));
  EXPECT_EQ(valueOf("?JCDL:CostCode"), "");  // the code does not come back
  EXPECT_TRUE(must(driver_->control("?JCDL:CostCode")).enabled);
  must(driver_->press("&OK"));
  must(driver_->wait());
  EXPECT_EQ(attachedTo("Xactimate", "CON"), "");

  addExternalCode("Xactimate", "DMO", "");
  // Starts its own session because openForm loads record 1, while DMO is the second row added and
  // has record ID 2.
  must(driver_->start([] {
    readExternalCode(2);
    ui::GLOBALREQUEST() = ui::ViewRecord;
    UpdateJCDLink();
  }));
  EXPECT_EQ(driver_->top()->title, "View Record");
  EXPECT_TRUE(must(driver_->control("?LOC:NoCode")).checked);  // a blank code opens checked
  for (const char* field : {"?JCDL:ExternalCode", "?JCDL:Percentage", "?MarkupPercent"})
    EXPECT_TRUE(must(driver_->control(field)).readOnly) << field;
  must(driver_->press("&Cancel"));
  must(driver_->wait());
}

TEST(ExternalCodeConversion, PercentAndMarkupAreEachOthersInverse) {
  const auto d = [](const char* text) { return vlt::Decimal::parse(text).value(); };
  // These results are rounded here because 100 / 0.75 does not end. The other direction is
  // compared as returned: a markup of 33.33 gives 100 / 1.3333, which comes out as 75.00.
  EXPECT_EQ(markupForPercent(d("75"))->round(2), d("33.33"));
  EXPECT_EQ(markupForPercent(d("200"))->round(2), d("-50"));
  EXPECT_EQ(markupForPercent(d("100"))->round(2), d("0"));
  EXPECT_FALSE(markupForPercent(d("0")));
  EXPECT_EQ(percentForMarkup(d("25")), d("80.00"));
  EXPECT_EQ(percentForMarkup(d("33.33")), d("75.00"));
  EXPECT_EQ(percentForMarkup(d("-89.99")), d("999.00"));
  EXPECT_EQ(percentForMarkup(d("200")), d("33.33"));
  // At -100 the divisor 1 + markup / 100 is 0, and at -150 it is negative; neither gives a
  // percent.
  EXPECT_FALSE(percentForMarkup(d("-100")));
  EXPECT_FALSE(percentForMarkup(d("-150")));
  EXPECT_FALSE(percentForMarkup(d("-90.01")));  // 1,000.10 does not fit 999.99
}

}  // namespace
}  // namespace vltjc::test
