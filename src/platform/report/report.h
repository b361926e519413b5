// A report: bands printed by a record walk, laid out into pages.
//
// The report's code walks its records and calls print(band) for each band it
// wants on paper, in order. The report places the band at the current
// position of the page body; when the band does not fit, it ends the page
// (page footer) and starts the next one (page form beneath, then page header)
// before placing it. A band may ask for a new page before or after it, and
// newPage() asks for one directly; a page is never started for nothing, so no
// blank page appears at a break. A band taller than a whole page body is split
// between lines of text and continues on the next page.
//
// Break groups (nested by naming their parent) are checked when a band that
// belongs to one is printed: when the group's key differs from the value it
// holds, the open groups from the innermost out to that one close (footer,
// then their totals start again) and the groups from there inwards open with
// the new keys (header). finish() closes every open group. While a footer
// prints, breakValue(group) is the value of the group that is closing, which
// footer captions show ("Total for job ...").
//
// Page bands sit at fixed places: the header at the top margin, the footer
// ending at the bottom margin, the form at the top-left margin corner, unless
// a band says where (Band::at). The page body runs from the header's bottom
// to the footer's top; detail bands span the width between the margins.
//
// Each finished page is kept as a page file of the page folder (keepPage:
// in memory while the run has room, on disk after), named by the page namer
// (namePageFile by default), and pageFiles() lists them in page order as
// they are kept. "{pages}" is resolved when the report finishes: the runs
// that show it are rewritten in their pages then. Failures to write are kept and
// finish() returns the first one; the record walk need not check each print.
//
// Sizes are thousandths of an inch. Changes to the setup (paper, orientation,
// margins) apply from the next page started.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/band.h"
#include "platform/report/page.h"
#include "platform/report/paper.h"
#include "platform/runtime/result.h"

namespace vlt::report {

struct ReportSetup {
  std::string title;  // the print job's title
  Paper paper = Paper::Letter;
  Size customPaper;   // for Paper::Custom, upright
  Orientation orientation = Orientation::Portrait;
  Margins margins;
  Font font;
  int copies = 1;
};

struct BreakGroup {
  std::string name;
  Source key;
  std::string header;  // band names; empty when the group has none
  std::string footer;
  std::string parent;  // the enclosing group; empty for an outermost one
};

using PageNamer = std::function<Result<std::filesystem::path>(int page)>;

class Report {
 public:
  Report(ReportSetup setup, std::filesystem::path pageFolder);

  ReportSetup& setup() { return setup_; }
  const ReportSetup& setup() const { return setup_; }
  void setPageNamer(PageNamer namer) { namer_ = std::move(namer); }

  Band& addBand(Band band);
  void setPageForm(Band band);
  void setPageHeader(Band band);
  void setPageFooter(Band band);
  // A band of any kind by name; an unknown name is a programmer error and throws.
  Band& band(std::string_view name);
  // The band of that name; nullptr when the report holds none.
  Band* find(std::string_view name);
  // Every band the report holds, the page bands last.
  void visitBands(const std::function<void(Band&)>& visit);
  // The group's bands must have been added; its parent, if any, too.
  void addBreak(BreakGroup group);

  // Prints a band added with addBand; a page band's name is a programmer
  // error and throws, as the report prints those itself.
  void print(std::string_view band);
  void newPage();
  void closeBreaks();
  // Closes the open groups, ends the last page and resolves "{pages}".
  Result<void> finish();

  // The title the report prints at the head of its pages: the text, as it
  // shows now, of the first control of its page header (or else of its page
  // form) named "title" or "reportTitle" in any case, alone or after a
  // prefix ending in "." ("p0.title"); empty when there is none.
  std::string printedTitle() const;

  // The page being filled (or the last one); 0 before the first.
  int pageNumber() const { return pagesStarted_; }
  const std::vector<std::filesystem::path>& pageFiles() const { return files_; }
  Value breakValue(std::string_view group) const;

 private:
  // A band laid out with positions relative to its top-left corner; runs
  // refer to `fonts`.
  struct Laid {
    int height = 0;
    std::vector<Font> fonts;
    std::vector<Item> items;
    std::vector<bool> tokens;  // per item: a run whose text still holds "{page}" or "{pages}"
  };

  struct Group {
    BreakGroup def;
    int parent = -1;
    int depth = 0;
    std::optional<Value> current;
  };

  Laid layOut(const Band& band) const;
  void layOutControl(const Control& control, const Font& bandFont, Laid& laid) const;
  int bodyWidth() const;
  void emit(Band& band);
  // Moves the laid items onto the page, `origin` their top-left corner.
  void place(Laid&& laid, Point origin);
  void ensurePage();
  void endPage();
  template <class Visit>
  void forEachBand(Visit visit);
  void tally(const Band& band);
  void resetTotals(TotalReset::When when, std::string_view group);
  void checkBreaks(const Band& band);
  void openGroup(int index, Value key);
  void closeGroup(int index);
  // Closes the open groups `which` accepts (by index), the deepest first.
  template <class Which>
  void closeOpenGroups(Which which);
  int groupIndex(std::string_view name) const;
  void keepError(Error error);

  ReportSetup setup_;
  std::filesystem::path folder_;
  PageNamer namer_;
  std::deque<Band> bands_;
  std::optional<Band> form_, header_, footer_;
  std::vector<Group> groups_;

  std::optional<Page> page_;
  bool pageHasBody_ = false;
  // The runs of the page being filled that wait for "{pages}".
  struct PendingRun {
    Font font;
    int width = 0;
    std::string text;
  };
  std::vector<PendingRun> pagePending_;
  std::vector<int> pageFontOf_;  // place(): the page's font of each laid font
  int cursor_ = 0, bodyBottom_ = 0;
  int pagesStarted_ = 0;
  std::vector<std::filesystem::path> files_;
  std::vector<std::pair<std::size_t, std::vector<PendingRun>>> pendingFiles_;  // by index into files_
  std::optional<Error> error_;
  bool finished_ = false;
};

}  // namespace vlt::report
