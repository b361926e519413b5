// A write that makes a PDF, an export or a layout: a new file, or a file of
// its own kind; never one the company's folders or records use, and a name
// outside a confined session's company is refused before it is looked at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/runtime/file_boundary.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vlt::FileAccess;
using vlt::FileKind;
using vlt::NameOrigin;

class FileBoundaryKinds : public ::testing::Test {
 protected:
  FileBoundaryKinds() {
    for (const char* folder : {"Forms", "Attachments", "Dropped Files", "Import Files", "sub"})
      fs::create_directories(company() / folder);
    put("Forms/job_list.form", "{\n  \"format\": 1\n}\n");
    put("Attachments/2", "%PDF-1.4 an attached plan");
    put("Dropped Files/plan.pdf", "%PDF-1.4 a dropped plan");
    put("VTSetup.ini", "[Korrind Veltrane]\nJobEntryWizard=1\n");
    put("Company Logo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    put("Import Files/estimate.csv", "100,Concrete,12.50\n");
    put("Earlier.pdf", "%PDF-1.4 an earlier report");
    put("Report Export.txt", "Jobs\r\n100001\tOffice\r\n");
    put("notes.form.txt", "plain text");
    put("empty.pdf", "");
  }
  ~FileBoundaryKinds() override { vlt::setFilesInUse({}); }

  fs::path company() const { return root_.path() / "company"; }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(company() / name, std::ios::binary) << bytes;
  }
  vlt::FileBoundary confined() const { return {.company = company(), .confined = true}; }

  vlt::test::TempFolder root_{"vlt-kinds"};
};

TEST_F(FileBoundaryKinds, AWriteTakesANewFileOrOneOfItsOwnKindNeverTheCompanysFiles) {
  const struct {
    const char* name;
    FileKind kind;
    const char* refusal;  // empty: admitted
  } cases[] = {
      {"New Report.pdf", FileKind::Pdf, ""},
      {"Earlier.pdf", FileKind::Pdf, ""},
      {"empty.pdf", FileKind::Pdf, ""},
      {"sub/Fresh Export.txt", FileKind::Export, ""},
      {"Report Export.txt", FileKind::Export, ""},
      {"notes.form.txt", FileKind::Export, ""},
      {"Forms/job_list.form", FileKind::Layout, ""},
      {"Forms/new.form", FileKind::Layout, ""},
      {"Report Export.txt", FileKind::Pdf, "is not a PDF file"},
      {"Earlier.pdf", FileKind::Layout, "is not a report layout"},
      {"Company Logo.png", FileKind::Export, "is not a text file"},
      {"Company Logo.png", FileKind::Pdf, "is not a PDF file"},
      {"Forms/job_list.form", FileKind::Export, "the company's report layouts folder"},
      {"Forms/job_list.form", FileKind::Pdf, "the company's report layouts folder"},
      {"Forms/new.pdf", FileKind::Pdf, "the company's report layouts folder"},
      {"sub/../Forms/./job_list.form", FileKind::Export, "the company's report layouts folder"},
      {"sub/copy.form", FileKind::Export, "is a report layout"},
      {"Attachments/2", FileKind::Pdf, "the company's attachment store"},
      {"Attachments/99", FileKind::Export, "the company's attachment store"},
      {"Attachments/2", FileKind::Layout, "the company's attachment store"},
      {"Dropped Files/plan.pdf", FileKind::Pdf, "among the files dropped into the company"},
      {"VTSetup.ini", FileKind::Export, "holds the company's settings"},
      {"Email.ini", FileKind::Export, "holds the company's settings"},
      {"company.db", FileKind::Export, "the company's own database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const vlt::FileBoundary& boundary : {confined(), vlt::FileBoundary{.company = company()}}) {
      const vlt::Result<fs::path> admitted = boundary.admit(c.name, c.kind);
      if (std::string(c.refusal).empty()) {
        ASSERT_TRUE(admitted.ok()) << admitted.error().message;
        EXPECT_EQ(*admitted, (company() / c.name).lexically_normal());
      } else {
        ASSERT_FALSE(admitted.ok());
        EXPECT_THAT(admitted.error().message, HasSubstr(c.refusal));
        EXPECT_THAT(admitted.error().message, HasSubstr(std::string("the file \"") + c.name + "\""));
      }
    }
  }
  // A stored name is held to the same rules whoever prints it.
  EXPECT_THAT(vlt::FileBoundary{.company = company()}
                  .admit("Forms/job_list.form", FileKind::Export, NameOrigin::Stored)
                  .error()
                  .message,
              HasSubstr("report layouts folder"));
}

TEST_F(FileBoundaryKinds, AFileTheRecordsNameIsRefusedWithWhatItIs) {
  const fs::path source = fs::weakly_canonical(company() / "Import Files" / "estimate.csv");
  fs::path asked;
  vlt::setFilesInUse([&](const fs::path& real) -> std::optional<std::string> {
    asked = real;
    if (real == source) return "is an import source of the company's budgets";
    return std::nullopt;
  });
  // Reached through a link in the path, the records still see the real file.
  fs::create_directory_symlink(company() / "Import Files", company() / "imports");
  const vlt::Result<fs::path> refused = confined().admit("imports/estimate.csv", FileKind::Export);
  ASSERT_FALSE(refused.ok());
  EXPECT_THAT(refused.error().message, HasSubstr("is an import source of the company's budgets"));
  EXPECT_EQ(asked, source);
  EXPECT_TRUE(confined().admit("Import Files/other.csv", FileKind::Export).ok());
  // Reading the source stays as it was: only writes ask the records.
  EXPECT_TRUE(confined().admit("Import Files/estimate.csv", FileAccess::Read).ok());
}

// A browser must not learn which of the server's files exist: outside the
// company, a name there and a name not there get the same answer, for every
// kind of access.
TEST_F(FileBoundaryKinds, OutsideTheCompanyIsSaidBeforeWhetherTheFileExists) {
  const fs::path there = root_.path() / "there.csv";
  std::ofstream(there) << "secret";
  const fs::path missing = root_.path() / "missing.csv";
  for (const FileAccess access : {FileAccess::Read, FileAccess::Write, FileAccess::ListFolder}) {
    const vlt::Result<fs::path> a = confined().admit(there, access);
    const vlt::Result<fs::path> b = confined().admit(missing, access);
    ASSERT_FALSE(a.ok());
    ASSERT_FALSE(b.ok());
    EXPECT_THAT(a.error().message, HasSubstr("outside the company folder"));
    EXPECT_THAT(b.error().message, HasSubstr("outside the company folder"));
  }
  EXPECT_THAT(confined().admit(missing, FileKind::Export).error().message, HasSubstr("outside the company folder"));
}

}  // namespace
