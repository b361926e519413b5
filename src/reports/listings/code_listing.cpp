/*
 * Prints each included set of codes as a list, on paper and as export rows at the same time. The
 * bands are built once, and their fields are callbacks into the body's members, so each step fills
 * the heading, the three cells or the cost code view before it prints the band that shows them.
 * The section loop reads a section's codes into a list and hands it to the short or the
 * comprehensive printer. A false from the run's record check ends the loop at once and is passed
 * up to the caller.
 */
#include "reports/listings/code_listing.h"

#include <array>
#include <functional>

#include "frame/description_footer.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/export_cells.h"
#include "reports/listings/code_list_sections.h"
#include "reports/listings/three_across.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr int kCodeRow = 160;
constexpr int kCodeWidth = 7500;
constexpr int kCellWidth = 2500;  // a third of the body: three codes to a line
// Three codes to a row make 150 a full page; printShort passes this constant to threeAcross and
// counts its full pages with it too.
constexpr std::size_t kCodeRowsPerPage = 50;
// The comprehensive list: six columns of accounts and burdens, then the
// average rates.
constexpr int kColumnsX = 4000;
// Six columns end at 4000 + 6 * 450 = 6700, which leaves 20 before the averages at 6720; those are
// 780 wide and end at 7500, the body's width.
constexpr int kColumnWidth = 450;
constexpr int kAverageX = 6720;

// What the comprehensive detail band shows of one cost code.
struct CostCodeView {
  // A copy of the record buffer, so that later reads do not change what the band shows.
  JCCodeRecord code{};
  std::string workersComp, certified, liability;  // the crafts' descriptions
};

std::string burdenText(double percent) { return exportNumber(vlt::Decimal::fromDouble(percent, 2), "n-8.2~%~"); }

class CodeListing final : public ListingReportBody {
 public:
  std::string procedure() const override { return "PrintJCCodeList"; }
  std::vector<vlt::data::FileBase*> tables() const override { return {&JCCode, &PRCERT, &PRLIAB, &PRWC, &Systems}; }
  vlt::report::ReportSetup setup() const override {
    return wipPageSetup(procedure(), vlt::report::Orientation::Portrait, 500, 9);
  }

  // The state is kept by address and read again by the callbacks and exportHeading, so it has to
  // outlive the report, and addBands has to run before print. state_ is set first because addTitle
  // dereferences it.
  void addBands(vlt::report::Report& report, const ListingPageState& state) override {
    state_ = &state;
    const Font strong = bold(report.setup().font);
    report.setPageFooter(descriptionFooter(
        {.columns = {0, 2500, 5000}}, [&state](std::size_t i) { return state.description[i]; },
        [&state] { return state.footerMessage; }));

    Band shortHeading("SHORTHEADING", 1000);
    addTitle(shortHeading, strong);
    for (int c = 0; c < 3; ++c) {
      shortHeading.add(Control::text("id" + std::to_string(c), {c * kCellWidth, 760, 600, kCodeRow}, "ID #")
                           .withFont(strong));
      shortHeading.add(Control::text("description" + std::to_string(c), {c * kCellWidth + 615, 760, 1800, kCodeRow},
                                     "Description")
                           .withFont(strong));
    }
    shortHeading.add(Control::line("rule2", {0, 950, kCodeWidth, 0}));
    report.addBand(std::move(shortHeading));

    // In each cell the text starts at 615 and is 1860 wide, so it ends 25 short of the next code.
    // printShort finds code0 to code2 and text0 to text2 by name to set their fonts. c is captured
    // by value, as the callbacks run after the loop.
    Band row("SHORTROW", kCodeRow + 20);
    for (int c = 0; c < 3; ++c) {
      row.add(Control::field("code" + std::to_string(c), {c * kCellWidth, 10, 600, kCodeRow},
                             [this, c] { return Value(cells_[c].code); }, "s10"));
      row.add(Control::field("text" + std::to_string(c), {c * kCellWidth + 615, 10, kCellWidth - 640, kCodeRow},
                             [this, c] { return Value(cells_[c].description); }, "s35"));
    }
    report.addBand(std::move(row));

    Band longHeading("LONGHEADING", 1000);
    addTitle(longHeading, strong);
    longHeading.add(Control::text("headCode", {0, 600, 600, kCodeRow}, "Code").withFont(strong));
    longHeading.add(Control::text("headCrafts", {2050, 600, 900, kCodeRow}, "Crafts").withFont(strong));
    longHeading.add(Control::text("headAccounts", {kColumnsX, 600, 2500, kCodeRow}, "Control Accounts / Burden %")
                        .withFont(strong));
    longHeading.add(Control::text("headAverage", {kAverageX, 600, 780, kCodeRow}, "Average").withFont(strong));
    // The first five widths add up to 4000, which is kColumnsX, and five columns of 450 bring x to
    // 6250, where the company's own burden caption stands as the sixth. The detail band writes its
    // positions out separately, so a width changed here has to be changed there too.
    int x = 0;
    for (const auto& [width, caption] :
         {std::pair{700, "ID #"}, std::pair{1350, "Description"}, std::pair{650, "Type"}, std::pair{500, "Code"},
          std::pair{800, "Description"}, std::pair{kColumnWidth, "Labor"}, std::pair{kColumnWidth, "Material"},
          std::pair{kColumnWidth, "Subcontracts"}, std::pair{kColumnWidth, "Equipment"},
          std::pair{kColumnWidth, "General"}}) {
      longHeading.add(Control::text("head" + std::to_string(x), {x, 760, width, kCodeRow}, caption).withFont(strong));
      x += width;
    }
    longHeading.add(Control::field("UDCOSTTYPE", {x, 760, kColumnWidth, kCodeRow}, [this] { return Value(burdenCaption_); },
                                   "s10")
                        .withFont(strong));
    longHeading.add(Control::text("headRate", {kAverageX, 760, 780, kCodeRow}, "Production Rate").withFont(strong));
    longHeading.add(Control::text("headUnits", {kAverageX, 760 + kCodeRow, 780, kCodeRow}, "(Units/Hour)"));
    longHeading.add(Control::line("rule2", {0, 990, kCodeWidth, 0}));
    report.addBand(std::move(longHeading));

    Band detail("LONGDETAIL", 3 * kCodeRow + 60);
    // The helper refers to detail only while the band is being built; the getter is copied into
    // the field and reads view_ at each printing.
    const auto text = [&detail](const std::string& name, int x, int y, int width, std::function<std::string()> get) {
      detail.add(Control::field(name, {x, y, width, kCodeRow}, [get] { return Value(get()); }));
    };
    text("code", 0, 0, 700, [this] { return vlt::clip(view_.code.CostCode.str()); });
    text("description", 700, 0, 1350, [this] { return vlt::clip(view_.code.Description.str()).substr(0, 20); });
    const int typeX = 2050, craftX = 2700, craftTextX = 3200, columnsX = kColumnsX, columnWidth = kColumnWidth;
    const char* types[] = {"Work Comp:", "Cert Payroll:", "Liability:"};
    for (int line = 0; line < 3; ++line) detail.add(Control::text(std::string("type") + std::to_string(line),
                                                                  {typeX, line * kCodeRow, 650, kCodeRow}, types[line]));
    text("wcomp", craftX, 0, 500, [this] { return vlt::clip(view_.code.WCompCraft.str()); });
    text("wcompText", craftTextX, 0, 800, [this] { return view_.workersComp; });
    text("cert", craftX, kCodeRow, 500, [this] { return vlt::clip(view_.code.CertCraft.str()); });
    text("certText", craftTextX, kCodeRow, 800, [this] { return view_.certified; });
    text("lbid", craftX, 2 * kCodeRow, 500, [this] { return vlt::clip(view_.code.LBID.str()); });
    text("lbidText", craftTextX, 2 * kCodeRow, 800, [this] { return view_.liability; });
    // Accounts and burdens share these columns, so the order in controls and burdens has to follow
    // the captions of LONGHEADING. There are only five burdens; the sixth column, at 4000 + 5 *
    // 450 = 6250, says n/a on their line.
    for (int i = 0; i < 6; ++i)
      text("control" + std::to_string(i), columnsX + i * columnWidth, 0, columnWidth,
           [this, i] { return vlt::clip(controls(view_.code)[i]); });
    for (int i = 0; i < 5; ++i)
      text("burden" + std::to_string(i), columnsX + i * columnWidth, kCodeRow, columnWidth,
           [this, i] { return burdenText(burdens(view_.code)[i]); });
    detail.add(Control::text("notApplicable", {columnsX + 5 * columnWidth, kCodeRow, columnWidth, kCodeRow}, "n/a"));
    detail.add(Control::text("labor", {kAverageX, 0, 350, kCodeRow}, "Labor:"));
    detail.add(Control::field("avgLabor", {kAverageX + 350, 0, 430, kCodeRow}, [this] { return Value(vlt::Decimal(view_.code.AvgLaborRate)); },
                              "n-15.3", Align::Right));
    detail.add(Control::text("equip", {kAverageX, kCodeRow, 350, kCodeRow}, "Equip:"));
    detail.add(Control::field("avgEquip", {kAverageX + 350, kCodeRow, 430, kCodeRow},
                              [this] { return Value(vlt::Decimal(view_.code.AvgEquipRate)); }, "n-15.3", Align::Right));
    detail.add(Control::text("unit", {kColumnsX, 2 * kCodeRow, 800, kCodeRow}, "Material Unit:"));
    text("materialUnit", kColumnsX + 800, 2 * kCodeRow, 400, [this] { return vlt::clip(view_.code.MaterialUnit.str()); });
    report.addBand(std::move(detail));
  }

  std::vector<DescriptionLine> describe(const JCLimitsRecord&, const ManagerRestriction&) const override {
    return {};  // each section describes itself as it begins
  }

  // A section without codes prints and exports nothing, but its description lines are set all the
  // same.
  bool print(ListingRun& run, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    burdenCaption_ = vlt::clip(companyBurdenCaption());
    bool afterSection = false;
    for (const CodeSection section : kCodeSections) {
      if (!sectionIncluded(section, definition)) continue;
      heading_ = sectionHeading(section);
      const std::vector<std::string> lines = describeCodeSection(section, definition);
      // Every slot is written, the surplus ones with blanks, so that a section with few lines does
      // not keep those of the section before it.
      for (std::size_t i = 0; i < kShownDescriptionLines; ++i)
        run.setDescriptionLine(i, i < lines.size() ? lines[i] : std::string());
      const std::vector<CodeEntry> entries = readCodeSection(section, definition);
      if (!entries.empty()) {
        if (!run.nextRecord()) return false;
        // afterSection is also true after a craft section that had no codes, so the page number is
        // tested too; otherwise the report could break the page before anything was printed.
        if (afterSection && report.pageNumber() > 0) report.newPage();
        // Any value but S, a blank included, gives the comprehensive form.
        const bool comprehensive = section == CodeSection::CostCodes && definition.DETAILSUMMARY.str() != "S";
        if (comprehensive) {
          if (!printComprehensive(run, report, entries)) return false;
        } else if (!printShort(run, report, entries, section != CodeSection::Certified)) {
          return false;
        }
      }
      if (section != CodeSection::CostCodes) afterSection = true;
    }
    return true;
  }

 private:
  // Both heading bands and all sections share this title, since the field reads heading_ when it
  // prints. The font is a copy, so size 12 does not reach the captions.
  void addTitle(Band& band, const Font& strong) {
    const ListingPageState& state = *state_;
    Font titleFont = strong;
    titleFont.size = 12;
    addRunHeading(band, state, strong, 5500, kCodeWidth, kCodeRow);
    band.add(Control::field("HEADING", {0, 280, 6000, 260}, [this] { return Value(heading_); }, "s50")
                 .withFont(titleFont));
    band.add(Control::line("rule1", {0, 580, kCodeWidth, 0}));
  }

  static std::array<std::string, 6> controls(const JCCodeRecord& c) {
    return {c.LaborControl.str(),    c.MaterialControl.str(), c.SubcontractControl.str(),
            c.EquipmentControl.str(), c.GeneralControl.str(), c.BurdenControl.str()};
  }
  static std::array<double, 5> burdens(const JCCodeRecord& c) {
    return {c.LaborBurden, c.MaterialBurden, c.SubcontractBurden, c.EquipmentBurden, c.GeneralBurden};
  }

  // Takes the caption from the first system record in file order. If the table cannot be opened or
  // read, the caption is blank and the report goes on.
  static std::string companyBurdenCaption() {
    if (Systems.ensureOpen() != 0) return {};
    Systems.clear();
    if (Systems.setFileOrder() != 0 || Systems.next() != 0) return {};
    return SYS.UDCostType.str();
  }

  // The heads keep the tab positions of the rows below them: in the comprehensive form the
  // accounts begin in column 6 and the averages in column 12, in all three head rows.
  void exportHeading(std::vector<std::string>& rows, bool comprehensive) const {
    rows.push_back(vlt::clip(state_->companyName));
    rows.push_back(heading_);
    rows.emplace_back();
    if (!comprehensive) {
      rows.emplace_back("ID#\tDescription");
      return;
    }
    rows.emplace_back("Code\t\tCrafts\t\t\tControl Accounts / Burden %\t\t\t\t\t\tAverage");
    rows.push_back("ID#\tDescription\tType\tCode\tDescription\tLabor\tMaterial\tSubcontracts\tEquipment\tGeneral\t" +
                   burdenCaption_ + "\tProduction Rate");
    rows.emplace_back("\t\t\t\t\t\t\t\t\t\t\t(Units/Hour)");
  }

  bool printShort(ListingRun& run, vlt::report::Report& report, const std::vector<CodeEntry>& entries,
                  bool headingAfterFullPages) {
    std::vector<std::string>& rows = run.rows();
    report.print("SHORTHEADING");
    exportHeading(rows, false);
    const std::vector<ThreeAcrossPage> pages = threeAcross(entries.size(), kCodeRowsPerPage);
    // Full pages come first; each ends the page and heads the next.
    const std::size_t fullPages = entries.size() / (3 * kCodeRowsPerPage);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (const ThreeAcrossRow& line : pages[p]) {
        Band& band = report.band("SHORTROW");
        for (std::size_t c = 0; c < 3; ++c) {
          // A short row gets empty entries for the rest, or the band would repeat codes of the row
          // before.
          cells_[c] = c < line.size() ? entries[line[c]] : CodeEntry{};
          // The band keeps its fonts between printings, so the weight is set for each cell; a
          // heading code would otherwise leave the codes after it bold.
          Font font = report.setup().font;
          font.weight = cells_[c].heading ? vlt::report::kWeightBold : vlt::report::kWeightNormal;
          band["code" + std::to_string(c)].font = font;
          band["text" + std::to_string(c)].font = font;
          if (c < line.size()) rows.push_back(exportRow({cells_[c].code, cells_[c].description}));
        }
        if (!run.nextRecord()) return false;
        report.print("SHORTROW");
      }
      // With 320 codes, 320 / 150 gives two full pages. Each is followed by a page break and a
      // printed heading, the last 20 codes stand below the second of these, and the export repeats
      // its heading once, after 300 codes.
      if (p < fullPages) {
        report.newPage();
        report.print("SHORTHEADING");
        if (p + 1 == fullPages && headingAfterFullPages) exportHeading(rows, false);
      }
    }
    return true;
  }

  // The entries hold no accounts, burdens or rates, so each cost code is fetched again by its key.
  // One that cannot be fetched is passed over in the print and in the export.
  bool printComprehensive(ListingRun& run, vlt::report::Report& report, const std::vector<CodeEntry>& entries) {
    std::vector<std::string>& rows = run.rows();
    report.print("LONGHEADING");
    exportHeading(rows, true);
    for (const CodeEntry& entry : entries) {
      if (!run.nextRecord()) return false;
      JCCode.clear();
      JCD.CostCode = entry.code;
      if (JCCode.fetch(JCCode.KEYCOSTCODE) != 0) continue;
      view_.code = JCD;
      // Each lookup gets the key field of the table's own buffer, and a function for the
      // description, because that text is in the buffer only after the fetch.
      view_.workersComp = craftDescription(PRWC, PRWC.KEYWCID, PRW.WCID, view_.code.WCompCraft.str(),
                                           [] { return PRW.Description.str(); });
      view_.certified = craftDescription(PRCERT, PRCERT.KEYCERTIFIEDID, PRC.CertifiedID, view_.code.CertCraft.str(),
                                         [] { return PRC.Description.str(); });
      view_.liability = craftDescription(PRLIAB, PRLIAB.KEYLBID, PRLB.LBID, view_.code.LBID.str(),
                                         [] { return PRLB.Description.str(); });
      report.print("LONGDETAIL");
      exportComprehensive(rows);
      report.print("LONGHEADING");
    }
    return true;
  }

  // A craft code's description; blank when the code is not found.
  template <class Table, class Key, class Field, class Describe>
  static std::string craftDescription(Table& table, Key key, Field& field, const std::string& code, Describe describe) {
    // A blank code returns before the table is opened. A failed lookup loses only the description;
    // the craft code itself still prints from the cost code's record.
    if (vlt::clip(code).empty() || table.ensureOpen() != 0) return {};
    table.clear();
    field = code;
    return table.fetch(key) == 0 ? vlt::clip(describe()) : std::string();
  }

  // The rows line up by tabs: the label, craft and description are in columns 3 to 5, accounts or
  // burdens in 6 to 11, and the labels of the rates and the material unit in 12 with their values
  // in 13. The liability row leaves 6 to 11 empty, hence its seven tabs.
  void exportComprehensive(std::vector<std::string>& rows) const {
    const JCCodeRecord& c = view_.code;
    std::vector<std::string> first{vlt::clip(c.CostCode.str()), vlt::clip(c.Description.str()), "Work Comp:",
                                   vlt::clip(c.WCompCraft.str()), view_.workersComp};
    for (const std::string& control : controls(c)) first.push_back(vlt::clip(control));
    first.emplace_back("Labor: ");
    first.push_back(exportNumber(vlt::Decimal(c.AvgLaborRate), "n-15.2"));
    rows.push_back(exportRow(first));
    std::string second = "\t\tCert Payroll:\t" + vlt::clip(c.CertCraft.str()) + "\t" + view_.certified + "\t";
    for (const double burden : burdens(c)) second += burdenText(burden) + "\t";
    second += "n/a\tEquip: \t" + exportNumber(vlt::Decimal(c.AvgEquipRate), "n-15.2");
    rows.push_back(second);
    rows.push_back("\t\tLiability:\t" + vlt::clip(c.LBID.str()) + "\t" + view_.liability +
                   "\t\t\t\t\t\t\tMaterial Unit: \t" + vlt::clip(c.MaterialUnit.str()));
    rows.emplace_back();
  }

  // Not owned here, and null until addBands has run.
  const ListingPageState* state_ = nullptr;
  std::string heading_;
  std::string burdenCaption_;
  std::array<CodeEntry, 3> cells_;
  CostCodeView view_;
};

}  // namespace

std::unique_ptr<ListingReportBody> codeListingBody() { return std::make_unique<CodeListing>(); }

// The temporary pointer keeps the body alive until the call returns, which the band callbacks need
// because they hold its address. Each run gets a new body.
void PrintJCCodeList() { runListingReport(*codeListingBody()); }

vlt::Result<std::filesystem::path> printCodeListingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printListingToPdf(limitId, kCodeListing, pdf, &PrintJCCodeList);
}

}  // namespace vltjc
