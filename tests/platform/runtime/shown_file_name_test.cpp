// Names as a person is shown them: whole at the server, within the company
// folder to a browser, and taken back as the person keeps or edits them.
#include "platform/runtime/shown_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/file_boundary.h"
#include "support/temp_folder.h"

namespace vlt {
namespace {

namespace fs = std::filesystem;

// The thread's boundary for the test's length, as a session sets its own.
class ShownFileName : public ::testing::Test {
 protected:
  // Creating Reports also creates the company folder, which must exist before the link can be put
  // in it. The link "up" points at the folder above, so a path through it looks inside the company
  // folder but leads out.
  ShownFileName() : saved_(fileBoundary()) {
    fs::create_directories(company() / "Reports");
    fs::create_symlink(folder_.path(), company() / "up");
  }
  // Gives the thread its earlier boundary back, so later tests on it do not inherit this one. The
  // body runs before folder_ is destroyed.
  ~ShownFileName() override { setFileBoundary(saved_); }

  fs::path company() const { return folder_.path() / "company"; }

  test::TempFolder folder_{"vlt-shown"};
  FileBoundary saved_;
};

// Relative names are taken as lying in the company folder, and ".." and links are resolved before
// inside or outside is decided.
TEST_F(ShownFileName, ABrowserIsShownNamesWithinTheCompanyFolderAndNothingOutsideIt) {
  setFileBoundary({.company = company(), .confined = true});
  const struct {
    fs::path name;
    const char* shown;
  } cases[] = {{company(), "Company folder"},
               {company() / "Job List.pdf", "Company folder/Job List.pdf"},
               {company() / "Reports" / ".." / "Reports" / "a.pdf", "Company folder/Reports/a.pdf"},
               {"Takeoff Export", "Company folder/Takeoff Export"},
               {".", "Company folder"},
               {company() / ".." / "other.pdf", "Outside the company folder"},
               {"../other.pdf", "Outside the company folder"},
               {company() / "up" / "other.pdf", "Outside the company folder"},  // a link that leads out
               {"/etc/passwd", "Outside the company folder"}};
  for (const auto& c : cases) EXPECT_EQ(shownFileName(c.name), c.shown) << c.name;
  // Confined with no company folder, nothing counts as inside, not even a file in the folder used
  // above.
  setFileBoundary({.company = {}, .confined = true});
  EXPECT_EQ(shownFileName(company() / "a.pdf"), "Outside the company folder");
}

TEST_F(ShownFileName, AtTheServerANameIsShownAsItIsHeld) {
  setFileBoundary({.company = company(), .confined = false});
  for (const fs::path& name : {company() / "Job List.pdf", fs::path("Takeoff Export"), fs::path("/etc/passwd")})
    EXPECT_EQ(shownFileName(name), name.string());
  // Without confinement the label has no special meaning, and a name that starts with it is kept
  // whole.
  EXPECT_EQ(givenFileName("Company folder/Takeoff Export"), fs::path("Company folder/Takeoff Export"));
}

// The label is taken off only as a complete first part of the name, so "Company folders" stays as
// typed. What remains is relative to the company folder, "." standing for the folder itself.
TEST_F(ShownFileName, ANameAsABrowserWasShownItIsTakenBackInTheCompanyFolder) {
  setFileBoundary({.company = company(), .confined = true});
  const struct {
    const char* typed;
    fs::path given;
  } cases[] = {{"Company folder", "."},
               {"Company folder/", "."},
               {"Company folder/Takeoff Export", "Takeoff Export"},
               {"Company folder/../etc", "../etc"},  // still refused by the boundary as outside
               {"Company folders", "Company folders"},
               {"Takeoff Export", "Takeoff Export"},
               {"/srv/elsewhere", "/srv/elsewhere"}};
  for (const auto& c : cases) EXPECT_EQ(givenFileName(c.typed), c.given) << c.typed;
  // A shown name given back must lead to the same place. weakly_canonical evens out the "." left
  // for the company folder and accepts a.pdf, which does not exist.
  for (const fs::path& name : {company() / "Reports" / "a.pdf", company()})
    EXPECT_EQ(fs::weakly_canonical(company() / givenFileName(shownFileName(name))), fs::weakly_canonical(name));
  // givenFileName only rewrites the name; the refusal comes from the boundary's admit().
  EXPECT_FALSE(fileBoundary().admit(givenFileName("Company folder/../etc"), FileAccess::ListFolder));
}

}  // namespace
}  // namespace vlt
