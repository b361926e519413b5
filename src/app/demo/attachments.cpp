/*
 * Gives the first jobs of the demo company small generated files as attachments. For each file it
 * writes the content, sets the file's date, inserts an Images row, has the attachment store take
 * its copy, and then updates the row with the path the file will have later. The work goes through
 * the shared record buffers JCH and IMG, so these steps must keep their order. The first failure
 * ends the run with its error, and what was written before it stays.
 */
#include "app/demo/attachments.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/demo/calendar.h"
#include "jobs/job_attachments.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file.h"
#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"

namespace vltjc::demo {

namespace fs = std::filesystem;
using namespace vlt::tables;

namespace {

constexpr const char* kAttachmentFolder = "Attachment Files";


// An upper limit: a company with fewer jobs gets attachments for those it has.
constexpr int kAttachedJobs = 3;

// Appends the low `bytes` bytes of `value`, lowest first, as BMP headers need whatever the
// machine's own byte order. The size 18486 (hex 4836) in four bytes becomes 36 48 00 00.
void putLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A small picture of sky over ground, as an uncompressed 24-bit BMP, which
// every viewer reads and the job form previews.
std::string sitePhoto(int width, int height, int shade) {
  // BMP rows are padded to a multiple of four bytes. A width of 96 gives 288 with no padding; 97
  // would give 291, rounded up to 292.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const auto imageSize = static_cast<std::uint32_t>(rowBytes * height);
  std::string bmp = "BM";
  putLittle(bmp, 54 + imageSize, 4);
  putLittle(bmp, 0, 4);
  // The pixels start after the 14-byte file header and the 40-byte information header, hence 54
  // here and in the file size above.
  putLittle(bmp, 54, 4);
  putLittle(bmp, 40, 4);
  putLittle(bmp, static_cast<std::uint32_t>(width), 4);
  // A positive height means the rows are stored from the bottom up, which the loop below relies on
  // to put the ground at the foot.
  putLittle(bmp, static_cast<std::uint32_t>(height), 4);
  putLittle(bmp, 1, 2);
  putLittle(bmp, 24, 2);
  putLittle(bmp, 0, 4);
  putLittle(bmp, imageSize, 4);
  putLittle(bmp, 2835, 4);
  putLittle(bmp, 2835, 4);
  putLittle(bmp, 0, 4);
  putLittle(bmp, 0, 4);
  for (int y = 0; y < height; ++y) {  // bottom row first
    // With 64 rows the ground takes rows 0 to 24. The red of the sky is 100 + 2y, which fits a
    // byte up to row 77, so a picture taller than 78 rows would need another formula.
    const bool ground = y < height * 2 / 5;
    for (int x = 0; x < width; ++x) {
      bmp.push_back(static_cast<char>(ground ? 60 : 230));                   // blue
      bmp.push_back(static_cast<char>(ground ? 110 + x % 16 : 150 + y));     // green
      bmp.push_back(static_cast<char>(ground ? 90 + shade : 100 + y * 2));   // red
    }
    bmp.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
  }
  return bmp;
}

// The file's modification time, in local time, to the row's date and time.
vlt::Result<void> dateFile(const fs::path& file, std::int32_t date, std::int32_t time) {
  std::tm local{};
  local.tm_year = vlt::year(date) - 1900;
  local.tm_mon = vlt::month(date) - 1;
  local.tm_mday = vlt::day(date);
  local.tm_hour = vlt::hour(time);
  local.tm_min = vlt::minute(time);
  // Lets mktime work out whether daylight saving time applies on that date; a fixed 0 could shift
  // the time by an hour.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
    return vlt::fail(fmt::format("cannot date {}: {}", file.string(), std::strerror(errno)));
  return {};
}

struct DemoFile {
  std::string name;
  std::string content;
};

// Varies the files by job: index 0 gets the photo and the notes, index 1 the photo alone, index 2
// the notes alone.
std::vector<DemoFile> filesOf(int index, const std::string& job, const std::string& jobName) {
  std::vector<DemoFile> files;
  if (index != 2) files.push_back({"Site photo " + job + ".bmp", sitePhoto(96, 64, index * 20)});
  if (index != 1)
    files.push_back({"Site notes " + job + ".txt",
                     "Site notes, " + jobName + "\n\nAccess from the north gate; deliveries before 10 a.m.\n"
                     "Survey stakes set; keep the east swale clear.\n"});
  return files;
}

}  // namespace

vlt::Result<void> addAttachments(const fs::path& folder, const fs::path& storedAs, SystemsRecord& settings) {
  const fs::path attachmentFolder = fs::absolute(folder).lexically_normal() / kAttachmentFolder;
  const fs::path storedFolder = fs::absolute(storedAs).lexically_normal() / kAttachmentFolder;
  std::error_code error;
  fs::create_directories(attachmentFolder, error);
  if (error) return vlt::fail(fmt::format("cannot create {}: {}", attachmentFolder.string(), error.message()));
  settings.AttachmentFolder = storedFolder.string();

  std::vector<JCHeaderRecord> jobs;
  // Starts the read in file order; the loop then copies each JCH buffer, because the next read
  // overwrites it.
  if (JCHeader.setFileOrder() != 0) return vlt::fail(vlt::errorText() + " reading JCHeader");
  while (static_cast<int>(jobs.size()) < kAttachedJobs && JCHeader.next() == 0) jobs.push_back(JCH);

  const std::int32_t date = calendar::asOf() - 20;
  const std::int32_t time = vlt::time(9, 30, 0);
  for (std::size_t index = 0; index < jobs.size(); ++index) {
    const std::string job = vlt::clip(jobs[index].JobID.str());
    for (const DemoFile& demoFile : filesOf(static_cast<int>(index), job, jobs[index].JobName.str())) {
      const fs::path file = attachmentFolder / demoFile.name;
      if (auto written = vlt::replaceFile(file, demoFile.content, 0644); !written) return written.error();
      if (auto dated = dateFile(file, date, time); !dated) return dated.error();
      // Empties the shared row buffer, so no field of the previous attachment carries over into
      // this row.
      Images.clear();
      IMG.Type = "JCHeader";
      IMG.StringID = job;
      IMG.FileName = file.string();
      IMG.Caption = attachmentCaption(file.string(), job, "F");
      IMG.ImageType = attachmentType(file.string());
      IMG.FileDate = date;
      IMG.FileTime = time;
      if (Images.insert() != 0) return vlt::fail(vlt::errorText() + " Inserting Images");
      // Must run while FileName still names the file just written, since the final folder may not
      // exist yet.
      if (auto stored = vlt::suite::StoreImageFile(); !stored) return stored.error();
      // Copied into the store from where it was written; named where it will be.
      IMG.FileName = (storedFolder / demoFile.name).string();
      if (Images.update() != 0) return vlt::fail(vlt::errorText() + " Updating Images");
    }
  }
  return {};
}

}  // namespace vltjc::demo
