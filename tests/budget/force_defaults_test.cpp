// Forcing a code's dictionary defaults onto its budget lines in all jobs:
// what each option writes, the department digits of each job, the window's
// refusals and questions, and a transaction that cannot start.
#include "budget/force_defaults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "budget_fixture.h"
#include "platform/data/transaction.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

// A budget line as text, so a comparison also covers the two decimals that the amounts are kept
// with.
struct LineState {
  std::string account, percent, unitBurden, workersComp, liability, certified, description;
  friend bool operator==(const LineState&, const LineState&) = default;
};

std::ostream& operator<<(std::ostream& out, const LineState& s) {
  return out << "{" << s.account << ", " << s.percent << ", " << s.unitBurden << ", " << s.workersComp << ", "
             << s.liability << ", " << s.certified << ", " << s.description << "}";
}

// Must match what freshLines writes: its 1 and 9 read back as 1.00 and 9.00. An expectation built
// from this value changes just the fields that an option writes.
const LineState kUntouched{"OLD", "1.00", "9.00", "OLDW", "OLDL", "OLDC", "old"};

class ForceDefaultsTest : public BudgetCompany {
 protected:
  // Sets up one job with department 07 and one without. The blanks in the code are deliberate: the
  // missing material account shows the fallback to the company's account, and the missing workers'
  // compensation class shows a blank being forced.
  ForceDefaultsTest() {
    addJob("J07", "07");
    addJob("J00", "");
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0100";
      d.Description = "Concrete forms";
      d.LaborControl = "5009";  // the material account is left blank
      d.SubcontractControl = "5309";
      d.EquipmentControl = "5409";
      d.GeneralControl = "5509";
      d.BurdenControl = "5609";
      d.LaborBurden = 25.5;
      // The third decimal is there to show rounding: on a line this becomes 7.13.
      d.MaterialBurden = 7.125;
      d.LaborUnitBurden = vlt::Decimal::parse("1.50").value();
      d.MaterialUnitBurden = vlt::Decimal::parse("0.25").value();
      d.LBID = "GL01";
      d.CertCraft = "CARP";  // the workers' compensation class is blank
    });
    freshLines();
  }

  // The lines as they stand before any forcing: the code's L, M, B and an
  // odd type letter in the department's job, its L line in the job without
  // a department, and another code's line.
  void freshLines() {
    // The scan is restarted before each removal, so next() gives the first row still left; the
    // loop ends when there is none.
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    while (JCCost.setFileOrder() == 0 && JCCost.next() == 0) ASSERT_EQ(JCCost.remove(), 0);
    auto old = [](JCCostRecord& c) {
      c.ControlAccount = "OLD";
      c.PercentBurden = vlt::Decimal(1);
      c.UnitBurden = vlt::Decimal(9);
      c.WorkersComp = "OLDW";
      c.Liability = "OLDL";
      c.CertifiedCraft = "OLDC";
      c.Description = "old";
    };
    for (const char* type : {"L", "M", "B", "X"}) addLine("J07", "0100", type, old);
    addLine("J00", "0100", "L", old);
    addLine("J07", "0200", "L", old);
  }

  // The mask is the cost code followed by the type letter, such as 0100L.
  static LineState state(const std::string& job, const std::string& mask) {
    const JCCostRecord line = storedLine(job, mask);
    return {line.ControlAccount.str(),  line.PercentBurden.value().toString(), line.UnitBurden.value().toString(),
            line.WorkersComp.str(),     line.Liability.str(),                  line.CertifiedCraft.str(),
            line.Description.str()};
  }

  static JCCodeRecord code() { return storedCode("0100"); }
  // Returns a copy of the first Systems row, for the runs that call forceDefaults directly and not
  // through the window.
  static SystemsRecord company() {
    EXPECT_EQ(Systems.ensureOpen(), 0);
    EXPECT_EQ(Systems.setFileOrder(), 0);
    EXPECT_EQ(Systems.next(), 0);
    return SYS;
  }

  // Opens the window on the dictionary row as the form hands it over.
  void openWindow() {
    // ForceDefaults takes no arguments, so the code's row must be in the JCD buffer of the session
    // that opens the window.
    must(driver_->start([] {
      ASSERT_EQ(JCCode.ensureOpen(), 0);
      JCCode.clear();
      JCD.CostCode = "0100";
      ASSERT_EQ(JCCode.fetch(JCCodeFile::KEYCOSTCODE), 0);
      ForceDefaults();
    }));
  }
};

TEST_F(ForceDefaultsTest, EachOptionWritesItsFieldsOnTheCodesLinesOfEveryJob) {
  // The letter is the line's type and the digits its job: l07 is the labour line of J07, l00 that
  // of J00.
  struct Expect {
    LineState l07, m07, b07, x07, l00;
  };
  struct Case {
    const char* name;
    ForceDefaultsOptions options;
    Expect expect;
  };
  LineState l = kUntouched, m = kUntouched, b = kUntouched;
  // Takes the line by value, so the change applies to a copy and the shared starting lines stay as
  // they are for the next case.
  auto with = [](LineState s, auto change) {
    change(s);
    return s;
  };
  // The department replaces the two middle digits of an account: with 07, 5009 becomes 5079 and
  // 5609 also becomes 5079. The material line starts from the company's 5002, as the code has
  // none, and becomes 5072. J00 has no department and keeps 5009. Type X gets no account at all.
  const Case cases[] = {
      {"accounts with departments",
       {.accounts = true, .departments = true},
       {with(l, [](LineState& s) { s.account = "5079"; }), with(m, [](LineState& s) { s.account = "5072"; }),
        with(b, [](LineState& s) { s.account = "5079"; }), kUntouched,
        with(l, [](LineState& s) { s.account = "5009"; })}},
      {"accounts as the dictionary holds them",
       {.accounts = true},
       {with(l, [](LineState& s) { s.account = "5009"; }), with(m, [](LineState& s) { s.account = "5002"; }),
        with(b, [](LineState& s) { s.account = "5609"; }), kUntouched,
        with(l, [](LineState& s) { s.account = "5009"; })}},
      {"burdens; departments alone leave accounts",
       {.burdenPercents = true, .unitBurdens = true, .departments = true},
       {with(l,
             [](LineState& s) {
               // Percent and unit burdens reach the labour and material lines; the burden line and
               // the odd type keep theirs.
               s.percent = "25.50";
               s.unitBurden = "1.50";
             }),
        with(m,
             [](LineState& s) {
               s.percent = "7.13";
               s.unitBurden = "0.25";
             }),
        b, kUntouched,
        with(l,
             [](LineState& s) {
               s.percent = "25.50";
               s.unitBurden = "1.50";
             })}},
      {"crafts on labour lines, and descriptions",
       {.workersComp = true, .liability = true, .certified = true, .description = true},
       {with(l,
             [](LineState& s) {
               // The code's blank class overwrites OLDW here, since a direct call asks no
               // question. The three craft fields go to labour lines alone, while the description
               // goes to every type, X included.
               s.workersComp = "";
               s.liability = "GL01";
               s.certified = "CARP";
               s.description = "Concrete forms";
             }),
        with(m, [](LineState& s) { s.description = "Concrete forms"; }),
        with(b, [](LineState& s) { s.description = "Concrete forms"; }),
        with(kUntouched, [](LineState& s) { s.description = "Concrete forms"; }),
        with(l, [](LineState& s) {
          s.workersComp = "";
          s.liability = "GL01";
          s.certified = "CARP";
          s.description = "Concrete forms";
        })}},
  };
  for (const Case& c : cases) {
    // Each case needs the old values back, because the one before has committed its changes.
    freshLines();
    ForceDefaultsRun run;
    inSession([&] { run = forceDefaults(code(), c.options, company()); });
    EXPECT_TRUE(run.committed) << c.name;
    // Counts the four lines of J07 and the one of J00, including those whose fields the options
    // leave alone. The 0200 line is not among them.
    EXPECT_EQ(run.written, 5) << c.name;
    EXPECT_EQ(state("J07", "0100L"), c.expect.l07) << c.name;
    EXPECT_EQ(state("J07", "0100M"), c.expect.m07) << c.name;
    EXPECT_EQ(state("J07", "0100B"), c.expect.b07) << c.name;
    EXPECT_EQ(state("J07", "0100X"), c.expect.x07) << c.name;
    EXPECT_EQ(state("J00", "0100L"), c.expect.l00) << c.name;
    EXPECT_EQ(state("J07", "0200L"), kUntouched) << c.name;
  }
}

TEST_F(ForceDefaultsTest, TheWindowWantsAProcessAndAsksBeforeForcingABlankCraft) {
  openWindow();
  EXPECT_EQ(driver_->top()->title, "Force Defaults (Cost Code 0100)");
  EXPECT_TRUE(must(driver_->control("?ForceDepartments")).checked);  // the company keeps departments
  // A description alone is not enough to proceed, even with departments checked; the window
  // refuses until another option is chosen.
  must(driver_->check("?ForceDescription", true));
  must(driver_->press("?Proceed"));
  EXPECT_EQ(driver_->top()->title, "Select Process");
  must(driver_->answer("OK"));
  must(driver_->check("?ForceWorkComp", true));
  must(driver_->press("?Proceed"));
  must(driver_->answer("&No"));  // not yet: back to the window
  EXPECT_EQ(driver_->top()->title, "Force Defaults (Cost Code 0100)");
  must(driver_->press("?Proceed"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Force Blank Work Comp?");
  // No to the blank class drops that one option and not the run: the description is still written
  // below, and OLDW stays.
  must(driver_->answer("&No"));
  must(driver_->answer("OK"));  // "Process Complete"
  must(driver_->wait());
  EXPECT_EQ(state("J07", "0100L").workersComp, "OLDW");
  EXPECT_EQ(state("J07", "0100L").description, "Concrete forms");

  openWindow();
  must(driver_->check("?ForceWorkComp", true));
  must(driver_->press("?Proceed"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Force Blank Work Comp?");
  // With Yes the blank is written, though on the labour line only; the material line keeps OLDW.
  must(driver_->answer("&Yes"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(state("J07", "0100L").workersComp, "");
  EXPECT_EQ(state("J07", "0100M").workersComp, "OLDW");

  // An option was checked, but leaving by Cancel must write nothing.
  openWindow();
  must(driver_->check("?ForceAccounts", true));
  must(driver_->press("&Cancel"));
  must(driver_->wait());
  EXPECT_EQ(state("J07", "0100L").account, "OLD");
}

TEST_F(ForceDefaultsTest, WithoutATransactionInTimeNothingIsWritten) {
  // Held open on the test's thread during the whole run, so forceDefaults cannot begin its own
  // transaction on JCCost.
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCCost});  // another user writing
  ASSERT_EQ(other.begin(), 0);
  ForceDefaultsRun run;
  // Started through the driver and not with inSession, because the run stops at a message that the
  // test has to answer.
  must(driver_->start([&] { run = forceDefaults(code(), {.accounts = true, .description = true}, company()); }));
  EXPECT_EQ(driver_->top()->title, "Transaction Framing Error");
  must(driver_->answer("OK"));
  must(driver_->wait());
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_FALSE(run.started);
  EXPECT_EQ(state("J07", "0100L"), kUntouched);
}

}  // namespace
}  // namespace vltjc::test
