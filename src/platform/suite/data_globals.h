// The suite data library's globals that the job-cost library reads.
//
// DATAPATH is the company's data folder. A thread works on one company at a
// time (data/company.h), so the data folder is the folder of the company the
// calling thread is bound to: two users on two companies each see their own.
// GLO:EASYAUTOENTRY is the suite's switch for entry completion (0 off, any
// other value on); it belongs to the whole program, as the auto-entry kit
// it switches does. INIPATH (the folder of the suite's settings files) and
// GNAME (the suite's display name) are the program's too: the host sets them.
//
// The rest belong to one user: each is the calling user session's
// (std::logic_error outside one), so two users never see each other's
// hand-offs.
//   JobField          a job ID, or a word naming what a called window shows
//   GlobalReportLimit a limit ID or a marker (7777: opened from the job overview)
//   TAGQUE, TAGQUE2   the records tagged in the job lists and in a job's notes
//   POSTTYPE          99 once the suite's posting control granted a posting
//   REPORTFILTER      text a caller hands the window or report it opens
//   DecimalVariable   a number handed the same way
//   CODETYPEGROUPFIELD a budget-line identity (code, type, group) picked
//   USERID            the signed-on user
//   COMPANYID         the company's five-character ID, as the posting slots
//                     (NetUser) name it: the host sets it; until then the
//                     data folder's (company_id.h)
//   REPORTBUILDER     what the report-builder runtime prints next: its report
//                     search path, report file name and edit action (0 print)
//   PDFFILENAME       a file name a called routine leaves (an attachment's
//                     readable copy, a file chosen in a dialog)
//   RXQUEUE           lines collected for the next routine (the file names
//                     to attach); each keeps the last lines until next used
//   ENTERTAB          the user's preference that the main program sets: 1,
//                     Enter in a list edited in place moves on as Tab does
// The company settings JOBIDLEN (significant characters of a job ID, 1 to
// 10), COSTCODELEN (of a cost code), GLO:LOGUSERACTIVITY (2 = maintenance
// actions are logged) and TRACKPREMIUM (1 = the payroll keeps premium time
// apart from overtime) are read from the session's company record the first
// time one of them is asked for; a caller may set them afterwards (the host,
// or a test), and the session keeps what it was given.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"
#include "platform/ui/tags.h"

namespace vlt::suite {

// Empty when the calling thread is bound to no company.
std::filesystem::path DATAPATH();

// Empty until the host sets it.
std::filesystem::path INIPATH();
void setINIPATH(std::filesystem::path folder);
std::string GNAME();
void setGNAME(std::string name);

Text<20>& JobField();
std::int32_t& GlobalReportLimit();
ui::Tags& TAGQUE();
ui::Tags& TAGQUE2();
std::int32_t& POSTTYPE();
Text<3000>& REPORTFILTER();
DecimalField<11, 2>& DecimalVariable();
Text<14>& CODETYPEGROUPFIELD();
struct ReportBuilderRun {
  Text<128> searchPath;
  Text<80> fileName;
  int editAction = 0;
};
ReportBuilderRun& REPORTBUILDER();
Text<250>& PDFFILENAME();
std::vector<std::string>& RXQUEUE();
std::uint8_t& ENTERTAB();
// The session's user ID as the tables store it (three characters).
Text<3> USERID();
Text<5>& COMPANYID();

int& JOBIDLEN();
int& COSTCODELEN();
std::uint8_t& TRACKPREMIUM();

namespace GLO {
std::atomic<std::int32_t>& EASYAUTOENTRY();
std::uint8_t& LOGUSERACTIVITY();
}  // namespace GLO

}  // namespace vlt::suite
