// The job form's attachments and notes commands: files chosen or dropped
// become the job's attachment rows with their copies in the company's
// store, the preview, delete, and the notes' Print and Insert.
#include "jobs/job_attachments.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include "jobs/job_form.h"
#include "jobs_fixture.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/file.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/outside_windows.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Upper and lower case are alike in an extension. It is looked for in the file's own name, so the
// dot in the folder "My.Docs" gives README no type, and a name ending in a bare dot is "Other".
TEST(AttachmentNames, TheTypeComesFromTheExtensionAndTheCaptionFromTheSetting) {
  const std::pair<const char*, const char*> types[] = {
      {"/plans/a.pdf", "PDF"},        {"/plans/b.jpg", "Bitmap"},           {"/plans/c.dwg", "Other"},
      {"/x/Contract.DOCX", "DOC"},    {"/x/Budget.xlsx", "XL"},             {"/x/index.html", "WebPage"},
      {"/x/README", "Other"},         {"/x/My.Docs/Site plan.pdf", "PDF"},  {"/x/My.Docs/README", "Other"},
      {"/x/deck.pptx", "PPT"},        {"/x/scan.tiff", "Bitmap"},           {"/x/log.txt", "TXT"},
      {"/x/photo.GIF", "Bitmap"},     {"/x/trailing.", "Other"}};
  for (const auto& [name, type] : types) EXPECT_EQ(attachmentType(name), type) << name;

  EXPECT_EQ(attachmentCaption("/x/My.Docs/Site plan.pdf", "1001", "F"), "Site plan.pdf");
  // "N" captions with the job's number, its trailing blanks dropped, and an empty setting gives
  // the same caption as "N". Only "F" here shows the file's name.
  EXPECT_EQ(attachmentCaption("/x/My.Docs/Site plan.pdf", "1001  ", "N"), "Job 1001");
  EXPECT_EQ(attachmentCaption("/x/a.pdf", "1001", ""), "Job 1001");
}

// Every test starts with the active job J10001 and a Plans folder inside the company folder.
// Because the folder lies inside, the rows keep names such as "Plans/a.pdf" and not absolute
// paths.
class JobAttachments : public JobsCompany {
 protected:
  JobAttachments() : plans_(company_.folder() / "Plans") {
    fs::create_directories(plans_);
    addJob([](JCHeaderRecord& j) {
      j.JobID = "J10001";
      j.JobName = "Harbor Bridge";
      j.Active = 1;
    });
  }
  // The INI path outlives the fixture object, and one test points it at its own company folder.
  // Emptying it here keeps that test's caption setting out of the tests that run later in the
  // process.
  ~JobAttachments() override { vlt::suite::setINIPATH({}); }

  fs::path plan(const std::string& name, const std::string& content = "plan") {
    const fs::path file = plans_ / name;
    EXPECT_TRUE(vlt::replaceFile(file, content, 0644).ok());
    return file;
  }
  // The job is fetched into the JCH buffer and the request set before the form is called, since
  // the form works on the current record and reads what to do from GLOBALREQUEST. All of it runs
  // in the driver's session, not in the test's own thread of calls.
  void open(int request = ui::ChangeRecord) {
    must(driver_->start([request] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCH.JobID = "J10001";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ui::GLOBALREQUEST() = request;
      UpdateJCHeader();
    }));
  }
  void openAttachments() {
    open();
    must(driver_->pickTab("?Tab11"));
  }
  // Cancel ends the form, and wait lets the session finish before the test reads tables or files.
  // For a job that already exists Cancel does not undo attachments: each row is written when the
  // file is attached, so the tests still find it afterwards.
  void close() {
    must(driver_->press("?Cancel"));
    must(driver_->wait());
  }
  std::string messageText() { return control("?Text").text; }
  // The job's attachment rows, in the list's order.
  static std::vector<ImagesRecord> attachments() {
    std::vector<ImagesRecord> found;
    EXPECT_EQ(Images.ensureOpen(), 0);
    Images.clear();
    IMG.Type = "JCHeader";
    IMG.StringID = "J10001";
    if (Images.setFrom(ImagesFile::KEYTYPESTRINGID) != 0) return found;
    while (Images.next() == 0 && IMG.StringID.str() == "J10001") found.push_back(IMG);
    return found;
  }
  // Gives the text of the store's copy. The bracketed words stand in for a copy that is absent or
  // cannot be read, so a failed comparison prints which of the two it was.
  static std::string stored(const ImagesRecord& row) {
    const std::optional<fs::path> copy = vlt::suite::storedCopy(row);
    if (!copy) return "<no copy>";
    return vlt::readBytes(*copy).value().value_or("<unreadable>");
  }

  fs::path plans_;
};

TEST_F(JobAttachments, InsertAttachesTheChosenFilesWithTheirDatesTypesAndCopies) {
  // The company's attachment folder is where the file dialog opens, which lets the names typed
  // there later be bare ones such as "a.pdf".
  changeCompany([this](SystemsRecord& c) { c.AttachmentFolder = plans_.string(); });
  const fs::path a = plan("a.pdf", "%PDF a");
  plan("b.jpg", "jpeg b");
  plan("c.dwg", "dwg c");
  std::tm local{};
  // A tm counts years from 1900 and months from zero, so month 5 is June and the row is expected
  // to carry 6/2/2025.
  local.tm_year = 2025 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 2;
  local.tm_hour = 8;
  // With -1 mktime works out itself whether daylight time applies on that day. A fixed 0 could
  // shift the file's time by an hour in some time zones, and the row would not read 8:00.
  local.tm_isdst = -1;
  // utimensat takes the access time first and the modification time second. Both get the same
  // moment.
  const struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, a.c_str(), times, 0), 0);

  openAttachments();
  must(driver_->press("?INSERTIMAGE"));
  EXPECT_EQ(title(), "Select one or more files to Attach");
  EXPECT_EQ(control("?Folder").text, plans_.string());
  EXPECT_EQ(control("?Filter").text,
            "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
            "Web Pages|*.htm*;*.php");
  must(driver_->press("Cancel"));  // attaches nothing
  EXPECT_TRUE(attachments().empty());

  must(driver_->press("?INSERTIMAGE"));
  // One entry holds several names parted by "|". The list, the rows and the copies are all
  // expected in the order typed here.
  must(driver_->type("?FileName", "a.pdf|b.jpg|c.dwg"));
  must(driver_->press("&Open"));
  const ui::ControlSnapshot list = control("?IMAGELIST");
  EXPECT_EQ(vlt::testing::columnTexts(list, 1), (std::vector<std::string>{"a.pdf", "b.jpg", "c.dwg"}));
  EXPECT_EQ(vlt::testing::columnTexts(list, 2), (std::vector<std::string>{"PDF", "Bitmap", "Other"}));
  EXPECT_EQ(list.selection, 3);  // the last one attached
  close();

  const std::vector<ImagesRecord> rows = attachments();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].FileName.str(), "Plans/a.pdf");  // kept relative to the company folder
  // The row is tied to its job by Type and StringID, the key that attachments() reads by, and the
  // numeric ID stays zero.
  EXPECT_EQ(rows[0].NumericID, 0u);
  EXPECT_EQ(rows[0].FileDate, vlt::date(6, 2, 2025));
  EXPECT_EQ(rows[0].FileTime, vlt::time(8, 0, 0));
  EXPECT_EQ(stored(rows[0]), "%PDF a");
  EXPECT_EQ(stored(rows[1]), "jpeg b");
  EXPECT_EQ(stored(rows[2]), "dwg c");
}

TEST_F(JobAttachments, DroppedFilesAreAskedForAndAttachedInTheirOrderWholeNamesKept) {
  vlt::suite::setINIPATH(company_.folder());
  // The setting has to be on disk, and the INI path set, before the form opens. With "N" both
  // files get the caption "Job J10001", so the rows' file names are what tells them apart below.
  std::ofstream(company_.folder() / "VTSetup.ini") << "[Korrind Veltrane]\nAttachmentCaption=N\n";
  // The names are given out of alphabetical order on purpose of the check: z-survey must stay
  // first, which a sorted list would not allow.
  const std::vector<std::string> dropped{plan("z-survey.txt").string(), plan("Smith, J - site.pdf").string()};
  openAttachments();
  must(driver_->dropFiles("?Tab11", dropped));
  EXPECT_EQ(title(), "Attach?");
  EXPECT_EQ(messageText(), "Would you like to attach these files\nto this job?");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(vlt::testing::columnTexts(control("?IMAGELIST"), 1), (std::vector<std::string>{"Job J10001", "Job J10001"}));

  // A single file changes the question from "these files" to "this file". Answering No adds no
  // row, so the count after closing is still two.
  must(driver_->dropFiles("?Tab11", {plan("late.pdf").string()}));
  EXPECT_EQ(messageText(), "Would you like to attach this file\nto this job?");
  must(driver_->answer("&No"));
  close();

  const std::vector<ImagesRecord> rows = attachments();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].FileName.str(), "Plans/z-survey.txt");
  EXPECT_EQ(rows[1].FileName.str(), "Plans/Smith, J - site.pdf");  // the comma did not split it
  EXPECT_EQ(rows[1].ImageType.str(), "PDF");
}

TEST_F(JobAttachments, FilesAreDroppedOnlyOnTheAttachmentsTabAndNeverInAView) {
  open();
  // The form opens on another tab, and the drop area takes files only while its own tab is in
  // front. The list of accepted drops must therefore change with each change of tab, in both
  // directions.
  EXPECT_TRUE(control("?Tab11").drops.empty());
  must(driver_->pickTab("?Tab11"));
  EXPECT_EQ(control("?Tab11").drops, std::vector<std::string>{"~FILE"});
  must(driver_->pickTab("?Tab9"));
  EXPECT_TRUE(control("?Tab11").drops.empty());
  close();

  // A view request keeps the drops empty even with the attachments tab in front, so a record
  // opened only to be looked at gains no rows.
  open(ui::ViewRecord);
  must(driver_->pickTab("?Tab11"));
  EXPECT_TRUE(control("?Tab11").drops.empty());
  close();
}

TEST_F(JobAttachments, NamesTooLongToKeepAndFilesTheStoreCannotCopyAreRefusedByName) {
  // What the row keeps is the name within the company folder, "Plans/...".
  const std::size_t folder = std::string("Plans/").size();
  // The limit is counted on the kept name: "Plans/" is 6 characters, 240 letters and ".pdf"
  // follow, which makes exactly 250. The second name has 241 letters and comes to 251, one too
  // many.
  const std::string fits = plan(std::string(250 - folder - 4, 'f') + ".pdf").string();
  // This file is never written to disk, since its length alone has it refused. It is dropped ahead
  // of the good one to show that a refusal does not end the run.
  const std::string tooLong = (plans_ / (std::string(251 - folder - 4, 'g') + ".pdf")).string();
  openAttachments();
  must(driver_->dropFiles("?Tab11", {tooLong, fits}));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(messageText(), "The file " + tooLong + " cannot be attached: its full name is longer than 250 characters.");
  must(driver_->answer("OK"));
  EXPECT_EQ(control("?IMAGELIST").rows.size(), 1u);

  // The store cannot be made (a plain file stands where its folder goes).
  fs::remove_all(vlt::suite::attachmentStore());
  ASSERT_TRUE(vlt::replaceFile(vlt::suite::attachmentStore(), "not a folder").ok());
  const std::string plain = plan("b.pdf").string();
  must(driver_->dropFiles("?Tab11", {plain}));
  must(driver_->answer("&Yes"));
  // The message names the file by its full path, and the list still has only the row from before:
  // a copy that cannot be made leaves no row behind.
  EXPECT_EQ(title(), "File Not Attached");
  EXPECT_TRUE(messageText().starts_with("The file " + plain + " was not attached")) << messageText();
  must(driver_->answer("OK"));
  EXPECT_EQ(control("?IMAGELIST").rows.size(), 1u);
  close();
  const std::vector<ImagesRecord> rows = attachments();
  ASSERT_EQ(rows.size(), 1u);  // no row claims a copy it does not have
  EXPECT_EQ(rows[0].FileName.str(), "Plans/" + fs::path(fits).filename().string());
}

TEST_F(JobAttachments, ARowThatCannotBeWrittenIsReportedAndTheNextFileIsTried) {
  must(driver_->start([] {
    // The attachments table cannot be written on this session's thread.
    ASSERT_EQ(Images.open(vlt::data::kReadOnly), 0);
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = "J10001";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateJCHeader();
    // Runs once the form has returned, and gives up the read-only table that was opened ahead of
    // the form for its inserts to meet.
    ASSERT_EQ(Images.close(), 0);
  }));
  must(driver_->pickTab("?Tab11"));
  must(driver_->dropFiles("?Tab11", {plan("a.pdf").string(), plan("b.pdf").string()}));
  must(driver_->answer("&Yes"));
  // One message for each of the two files shows that the second insert is tried after the first
  // has failed.
  for (int file = 0; file < 2; ++file) {
    EXPECT_EQ(messageText(), "Error Inserting Images");
    EXPECT_EQ(title(), "Changing a Job  (J10001 - Harbor Bridge)");  // the form's: the box has none of its own
    must(driver_->answer("OK"));
  }
  close();
  EXPECT_TRUE(attachments().empty());
  // With no row written there must be no copy either, so not even the store's folder is left
  // behind.
  EXPECT_FALSE(fs::exists(vlt::suite::attachmentStore()));
}

TEST_F(JobAttachments, TheStoredCopyPreviewsAfterTheOriginalIsGone) {
  // A GIF header carries its width and height as 16-bit numbers, low byte first: 0x64 0x00 is 100
  // and 0x32 0x00 is 50, the size expected of the picture below. The length 11 is given because
  // the text holds zero bytes, and without it the string would end at the first one.
  const std::string photo =
      plan("site.gif", std::string("GIF89a\x64\x00\x32\x00\x00", 11))
          .string();
  openAttachments();
  must(driver_->dropFiles("?Tab11", {photo}));
  must(driver_->answer("&Yes"));
  // While the original is there the preview shows that file. Only after it is removed between the
  // two openings does the icon become the store's copy.
  EXPECT_EQ(control("?IMAGE").icon, photo);
  close();
  fs::remove(photo);

  openAttachments();
  const ui::ControlSnapshot picture = control("?IMAGE");
  EXPECT_TRUE(picture.visible);
  EXPECT_EQ(picture.icon, vlt::suite::storedCopy(attachments().at(0))->string());
  EXPECT_EQ(picture.box.width, 100);
  EXPECT_EQ(picture.box.height, 50);
  close();
}

TEST_F(JobAttachments, DeleteAsksThenRemovesTheRowAndItsCopyAndDoesNothingOnAnEmptyList) {
  openAttachments();
  const std::string form = title();
  must(driver_->press("?DELETEIMAGE"));
  EXPECT_EQ(title(), form);  // no question on an empty list
  const std::string file = plan("a.pdf").string();
  must(driver_->dropFiles("?Tab11", {file}));
  must(driver_->answer("&Yes"));
  // The row is copied now because the store's copy is looked up through it, and after the delete
  // there is no row left to read.
  const ImagesRecord row = attachments().at(0);
  ASSERT_EQ(stored(row), "plan");

  must(driver_->press("?DELETEIMAGE"));
  EXPECT_EQ(title(), "Confirm Delete");
  EXPECT_EQ(messageText(), "Are you sure you want to delete the highlighted attachment?");
  must(driver_->answer("&No"));
  EXPECT_EQ(attachments().size(), 1u);
  must(driver_->press("?DELETEIMAGE"));
  must(driver_->answer("&Yes"));
  EXPECT_TRUE(control("?IMAGELIST").rows.empty());
  // With the last row gone there is nothing to preview, so the picture is hidden and does not keep
  // showing the deleted file.
  EXPECT_FALSE(control("?IMAGE").visible);
  close();
  EXPECT_TRUE(attachments().empty());
  EXPECT_FALSE(vlt::suite::storedCopy(row).has_value());
  EXPECT_TRUE(fs::exists(file));  // the user's own file stays
}

// A name typed beside Insert is taken in the company folder (an absolute one
// inside it too) and kept relative to it; the entry empties once attached. A
// missing file, or in a browser's session a name leading out of the company
// folder, is told in the window and nothing is attached; the name stays to be
// mended. The browse button fills the entry from the file dialog.
TEST_F(JobAttachments, ANameTypedBesideInsertIsTakenInTheCompanyFolderAndARefusalIsShown) {
  plan("a.pdf", "%PDF a");
  plan("b.jpg", "jpeg b");
  changeCompany([this](SystemsRecord& c) { c.AttachmentFolder = plans_.string(); });
  // The fixture's driver is replaced before the form opens, because being confined is an option of
  // the session and is given when the driver is made.
  driver_ = std::make_unique<ui::Driver>(
      ui::SessionOptions{.userId = "ADM", .company = company_.folder(), .confined = true});
  openAttachments();
  const std::string form = title();
  // In the last case "Plans/a.pdf" is a good name and "Plans" is not. The table is still empty
  // after the loop, so all names in the entry are checked before the first is attached.
  const struct {
    std::string typed;
    const char* told;
  } refused[] = {{"../outside.txt", "The file \"../outside.txt\" is outside the company folder."},
                 {"/etc/hostname", "The file \"/etc/hostname\" is outside the company folder."},
                 {"Plans/none.pdf", "The file \"Plans/none.pdf\" does not exist."},
                 {"Plans/a.pdf|Plans", "The file \"Plans\" is a folder, not a file."}};
  for (const auto& name : refused) {
    must(driver_->type("?AttachName", name.typed));
    must(driver_->press("?INSERTIMAGE"));
    EXPECT_EQ(title(), "File Not Attached") << name.typed;
    EXPECT_EQ(messageText(), name.told);
    must(driver_->answer("OK"));
    EXPECT_EQ(title(), form);
    EXPECT_EQ(control("?AttachName").text, name.typed);
  }
  EXPECT_TRUE(attachments().empty());

  // Blanks around the "|" are dropped. The second name is absolute but lies in the company folder,
  // so it is accepted and its row reads "Plans/b.jpg".
  must(driver_->type("?AttachName", "Plans/a.pdf | " + (plans_ / "b.jpg").string()));
  must(driver_->press("?INSERTIMAGE"));
  EXPECT_EQ(vlt::testing::columnTexts(control("?IMAGELIST"), 1), (std::vector<std::string>{"a.pdf", "b.jpg"}));
  EXPECT_EQ(control("?AttachName").text, "");

  must(driver_->press("?LookupAttachment"));
  EXPECT_EQ(title(), "Select one or more files to Attach");
  EXPECT_EQ(control("?Folder").text, plans_.string());
  std::vector<std::string> prompts;
  const ui::WindowSnapshot dialog = driver_->top().value();
  // Gathers the text of every prompt in the dialog, so that one prompt too many would show as well
  // as a wrong one.
  for (const ui::ControlSnapshot& shown : dialog.controls)
    if (shown.kind == ui::ControlKind::Prompt) prompts.push_back(shown.text);
  EXPECT_EQ(prompts, std::vector<std::string>{"File &names (several separated by |):"});
  must(driver_->type("?FileName", "a.pdf"));
  must(driver_->press("&Open"));
  EXPECT_EQ(title(), form);
  // The file was chosen by its bare name in the attachment folder, and the entry receives it
  // relative to the company folder, the form that Insert expects.
  EXPECT_EQ(control("?AttachName").text, "Plans/a.pdf");
  EXPECT_EQ(control("?IMAGELIST").rows.size(), 2u);  // attached by Insert, not by the choice
  close();

  const std::vector<ImagesRecord> rows = attachments();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].FileName.str(), "Plans/a.pdf");
  EXPECT_EQ(rows[1].FileName.str(), "Plans/b.jpg");
  EXPECT_EQ(stored(rows[0]), "%PDF a");
  EXPECT_EQ(stored(rows[1]), "jpeg b");
}

// A file a browser uploaded into "Dropped Files" is the program's copy: it
// goes with the last attachment naming it. A file of the person's, named by
// path, stays.
TEST_F(JobAttachments, AnUploadedCopyGoesWithTheLastAttachmentNamingItAndAPersonsFileStays) {
  const fs::path dropped = company_.folder() / "Dropped Files";
  fs::create_directories(dropped);
  ASSERT_TRUE(vlt::replaceFile(dropped / "site.pdf", "uploaded").ok());
  const fs::path own = plan("own.pdf");
  openAttachments();
  must(driver_->dropFiles("?Tab11", {(dropped / "site.pdf").string()}));
  must(driver_->answer("&Yes"));
  // The same copy typed in again: two rows name one file.
  must(driver_->type("?AttachName", "Dropped Files/site.pdf|Plans/own.pdf"));
  must(driver_->press("?INSERTIMAGE"));
  ASSERT_EQ(attachments().size(), 3u);
  // The first row is deleted each time. After the first delete another row still names site.pdf
  // and the file must stay, after the second none does and it must go, and the third removes the
  // row of own.pdf but not the file.
  for (const char* removed : {"site.pdf", "site.pdf", "own.pdf"}) {
    SCOPED_TRACE(removed);
    must(driver_->pick("?IMAGELIST", 1));
    must(driver_->press("?DELETEIMAGE"));
    must(driver_->answer("&Yes"));
    // The test for an empty list comes first because front() may not be called on an empty vector,
    // which is the state after the third delete.
    const bool copyLeft = !attachments().empty() && attachments().front().FileName.str() == "Dropped Files/site.pdf";
    EXPECT_EQ(fs::exists(dropped / "site.pdf"), copyLeft);
  }
  close();
  EXPECT_TRUE(attachments().empty());
  EXPECT_TRUE(fs::exists(own));
}

// Cancelling a new job takes its attachments back, and the files uploaded
// for them; the person's own file stays.
TEST_F(JobAttachments, CancellingANewJobRemovesTheCopiesUploadedForIt) {
  const fs::path dropped = company_.folder() / "Dropped Files";
  fs::create_directories(dropped);
  ASSERT_TRUE(vlt::replaceFile(dropped / "plan.pdf", "uploaded").ok());
  const fs::path own = plan("own.pdf");
  must(driver_->start([] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    // A new job starts from an empty record, and the insert request makes the form take it as one
    // to be added.
    JCHeader.clear();
    ui::GLOBALREQUEST() = ui::InsertRecord;
    UpdateJCHeader();
  }));
  ASSERT_TRUE(title().starts_with("Adding a Job")) << title();
  must(driver_->pickTab("?Tab11"));
  must(driver_->dropFiles("?Tab11", {(dropped / "plan.pdf").string(), own.string()}));
  must(driver_->answer("&Yes"));
  ASSERT_EQ(control("?IMAGELIST").rows.size(), 2u);
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  ASSERT_EQ(Images.ensureOpen(), 0);
  // Reads the whole table in file order, not by job, because the cancelled job has no ID to look
  // for. No other job of this test has attachments, so the first read must already find nothing.
  EXPECT_EQ(Images.setFileOrder(), 0);
  EXPECT_NE(Images.next(), 0) << "an attachment row of the cancelled job stayed";
  EXPECT_FALSE(fs::exists(dropped / "plan.pdf"));
  EXPECT_TRUE(fs::exists(own));
}

TEST_F(JobAttachments, NotesPrintHandsOverTheJobAndInsertStillWritesTheJobsNote) {
  // Empties the list of recorded calls, so that the single call counted below can only be the one
  // Print makes here.
  vlt::suite::clearOutsideCalls();
  open();
  must(driver_->pickTab("?Tab9"));
  must(driver_->press("?PRINTNOTES"));
  must(driver_->answer("OK"));
  const std::vector<vlt::suite::OutsideCall> calls = vlt::suite::outsideCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (vlt::suite::OutsideCall{"LimitPrintNotes", "Job", "J10001", 0}));

  // "Job" left in JobField by Print never reaches the note form.
  must(driver_->press("?INSERT:4"));
  must(driver_->type("?NOTE:Heading", "Permit"));
  must(driver_->press("OK"));
  close();
  ASSERT_EQ(Notes.ensureOpen(), 0);
  Notes.clear();
  // Only the job is set in the cleared key, so the read starts at the job's first note. The note
  // must carry J10001, the ID of the job in the form.
  NOTE.JobID = "J10001";
  ASSERT_EQ(Notes.setFrom(NotesFile::KEYJOBID), 0);
  ASSERT_EQ(Notes.next(), 0);
  EXPECT_EQ(NOTE.JobID.str(), "J10001");
  EXPECT_EQ(NOTE.Heading.str(), "Permit");
}

}  // namespace
}  // namespace vltjc::test
