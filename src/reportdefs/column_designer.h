// The columns of a user-defined analysis (report format "U"): the catalogue
// of columns, the layout string the definition stores them in, and the
// designer that moves columns between the available and the used list.
//
// A layout (JCL.JOBLIST, 500 characters) is a run of 7-character cells, one
// per used column in print order: the width as two digits, then the column
// code padded to 5 characters. The first cell with a blank code ends it.
//
//   ColumnDesigner designer(JCL.JOBLIST.str());   // blank: the default layout
//   designer.add(0);                               // first available column
//   designer.moveToTop(designer.used().size() - 1);
//   JCL.JOBLIST = designer.layout();
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vltjc {

struct CatalogueColumn {
  std::string_view caption;  // in the designer's lists
  std::string_view code;
  int width;
  std::string_view heading;  // on the sample heading
  // The report's two heading rows over the column, on the page and in the
  // export (an empty top row prints nothing).
  std::string_view printedTop, printedBottom;
  std::string_view exportTop, exportBottom;
};

// The 20 columns, in catalogue order.
std::span<const CatalogueColumn> userDefinedColumnCatalogue();
// The catalogue position (0-19) of a code, compared exactly but for
// trailing blanks; nothing for a code the catalogue lacks.
std::optional<std::size_t> catalogueColumnOf(std::string_view code);

// A cell of a layout as it stands: its width (0 when its two characters are
// not digits) and its code without trailing blanks.
struct LayoutCell {
  int width = 0;
  std::string code;
};
// The cells of a layout up to its first blank code or its end.
std::vector<LayoutCell> layoutCells(std::string_view layout);

// The first 14 catalogue columns at their widths.
inline constexpr std::string_view kDefaultColumnLayout =
    "25Code 60Desc 20EstQ 20QTD  15Unit 12Rpt% 12Calc%28OBud 28CBud 28RBud 28Var  28Cost 28Proj 28Over ";

struct DesignerColumn {
  std::size_t cataloguePosition = 0;  // 1-20
  int width = 0;                       // as the layout gave it (used) or the catalogue's
  int position = 0;                    // 1-n in the used list; 0 in the available list

  const CatalogueColumn& column() const { return userDefinedColumnCatalogue()[cataloguePosition - 1]; }
};

// A caption of the sample heading and where it starts, in window units.
struct HeadingCaption {
  std::string_view caption;
  int x = 0;
};

class ColumnDesigner {
 public:
  // Loads `layout`, or the default layout when it is blank. Codes the
  // catalogue lacks, and a second cell of one column, are dropped.
  explicit ColumnDesigner(std::string_view layout);

  const std::vector<DesignerColumn>& available() const { return available_; }
  const std::vector<DesignerColumn>& used() const { return used_; }

  // The layout of the used columns: a loaded column keeps the width its cell
  // gave, an added one has its catalogue width. Blank when none is used.
  std::string layout() const;

  // Rows are counted from 0. Each returns false, changing nothing, when the
  // row is not in its list.
  bool add(std::size_t availableRow);
  bool remove(std::size_t usedRow);

  // Each returns the used row the moved column is now on (it stays
  // selected), or nothing when the row is not in the used list. A column
  // already at that end stays where it is.
  std::optional<std::size_t> moveUp(std::size_t usedRow);
  std::optional<std::size_t> moveDown(std::size_t usedRow);
  std::optional<std::size_t> moveToTop(std::size_t usedRow);
  std::optional<std::size_t> moveToBottom(std::size_t usedRow);

  // The used columns' captions from x 20 on, each after the previous one's width.
  std::vector<HeadingCaption> sampleHeading() const;

 private:
  // Renumbers by the park: the moved column waits above any real position
  // while its neighbours take their new numbers, then the list is sorted by
  // position.
  std::size_t moveTo(std::size_t from, std::size_t to);
  void renumber();

  std::vector<DesignerColumn> available_;
  std::vector<DesignerColumn> used_;
};

}  // namespace vltjc
