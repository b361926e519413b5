#include "platform/runtime/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/small_filesystem.h"

namespace vlt {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vlt-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  unsigned mode(const fs::path& file) const {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_mode & 07777;
  }
  std::size_t entries() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++count;
    return count;
  }

  fs::path folder_;
};

TEST_F(Files, ReplacedContentReadsBackWithItsMode) {
  const fs::path file = folder_ / "a.txt";
  const std::string bytes("line\r\n\0\xFF", 8);
  ASSERT_TRUE(replaceFile(file, bytes).ok());
  EXPECT_EQ(mode(file), 0600u);
  Result<std::optional<std::string>> read = readBytes(file);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, std::optional<std::string>(bytes));

  // Replacing an existing file takes the mode asked for, whatever the old one was.
  ASSERT_TRUE(replaceFile(file, "", 0644).ok());
  EXPECT_EQ(mode(file), 0644u);
  EXPECT_EQ(*readBytes(file), std::optional<std::string>(""));
  EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

TEST_F(Files, MissingFileIsNothingButOtherFailuresAreErrors) {
  Result<std::optional<std::string>> missing = readBytes(folder_ / "missing.txt");
  ASSERT_TRUE(missing.ok());
  EXPECT_FALSE(missing->has_value());

  Result<std::optional<std::string>> folder = readBytes(folder_);
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.error().message.find(folder_.string()), std::string::npos);

  Result<void> nowhere = replaceFile(folder_ / "no-such-folder" / "b.txt", "x");
  ASSERT_FALSE(nowhere.ok());
  EXPECT_NE(nowhere.error().message.find("b.txt"), std::string::npos);

  // A target that cannot be replaced (a folder) stays, and the temporary goes.
  fs::create_directory(folder_ / "c");
  fs::create_directory(folder_ / "c" / "inside");
  EXPECT_FALSE(replaceFile(folder_ / "c", "x").ok());
  EXPECT_TRUE(fs::is_directory(folder_ / "c" / "inside"));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(Files, ACopyReplacesItsTargetWholeAndOnlyFromAPlainFile) {
  const fs::path source = folder_ / "plan.pdf";
  std::string bytes(200000, '\0');  // more than one read
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(replaceFile(source, bytes, 0644).ok());
  const fs::path copy = folder_ / "copy";
  ASSERT_TRUE(replaceFile(copy, "an older copy").ok());
  ASSERT_TRUE(copyReplacing(source, copy).ok());
  EXPECT_EQ(*readBytes(copy), std::optional<std::string>(bytes));
  EXPECT_EQ(mode(copy), 0600u);

  // A pipe, a folder or a missing source is refused; the old copy stays whole.
  const fs::path pipe = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& bad : {pipe, folder_, folder_ / "missing"}) {
    SCOPED_TRACE(bad.string());
    const Result<void> copied = copyReplacing(bad, copy);
    ASSERT_FALSE(copied.ok());
    EXPECT_NE(copied.error().message.find(bad.string()), std::string::npos);
    EXPECT_EQ(*readBytes(copy), std::optional<std::string>(bytes));
  }
  EXPECT_EQ(entries(), 3u) << "no temporary file is left behind";
}

// A rename over a device, a pipe, a folder or a link would put a file in its
// place: replaceFile and moveReplacing refuse such a target and leave it be.
TEST_F(Files, OnlyARegularFileIsReplaced) {
  const fs::path pipe = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path inside = folder_ / "inside";
  fs::create_directory(inside);
  const fs::path kept = folder_ / "kept.txt";
  ASSERT_TRUE(replaceFile(kept, "kept").ok());
  const fs::path link = folder_ / "link";
  fs::create_symlink(kept, link);
  const fs::path made = folder_ / "made.txt";
  for (const fs::path& target : {pipe, inside, link}) {
    SCOPED_TRACE(target.string());
    const auto before = fs::symlink_status(target).type();
    const Result<void> replaced = replaceFile(target, "new");
    ASSERT_FALSE(replaced.ok());
    EXPECT_NE(replaced.error().message.find("not a regular file"), std::string::npos) << replaced.error().message;
    ASSERT_TRUE(replaceFile(made, "made").ok());
    EXPECT_FALSE(moveReplacing(made, target).ok());
    EXPECT_EQ(fs::symlink_status(target).type(), before);
  }
  EXPECT_EQ(*readBytes(kept), std::optional<std::string>("kept"));
  EXPECT_EQ(entries(), 5u) << "no temporary file is left behind";
  ASSERT_TRUE(moveReplacing(made, kept).ok());
  EXPECT_EQ(*readBytes(kept), std::optional<std::string>("made"));
}

TEST_F(Files, ContentWrittenPieceByPieceReplacesTheTargetOnlyWhenCommitted) {
  const fs::path file = folder_ / "report.pdf";
  ASSERT_TRUE(replaceFile(file, "the earlier report").ok());
  std::string expected;
  {
    ReplacingFile out(file, 0644);
    // Small pieces gather in the buffer; one larger than it goes straight through.
    for (int i = 0; i < 5000; ++i) {
      const std::string piece = "piece " + std::to_string(i) + "\n";
      ASSERT_TRUE(out.write(piece).ok());
      expected += piece;
    }
    const std::string large(300000, 'L');
    ASSERT_TRUE(out.write(large).ok());
    expected += large;
    ASSERT_TRUE(out.write("end").ok());
    expected += "end";
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_EQ(*out.readBack(6, 10), expected.substr(6, 10));
    EXPECT_EQ(*out.readBack(expected.size() - 5, 100), "LLend") << "a read past the end gives what is there";
    EXPECT_EQ(*readBytes(file), std::optional<std::string>("the earlier report")) << "nothing replaced before commit";
    ASSERT_TRUE(out.commit().ok());
  }
  EXPECT_EQ(*readBytes(file), std::optional<std::string>(expected));
  EXPECT_EQ(mode(file), 0644u);

  // Given up before its commit (a cancelled run), it leaves the target as it was.
  {
    ReplacingFile out(file);
    ASSERT_TRUE(out.write(std::string(100000, 'x')).ok());
    EXPECT_EQ(entries(), 2u) << "its temporary file sits beside the target";
  }
  EXPECT_EQ(*readBytes(file), std::optional<std::string>(expected));
  EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";

  // A folder that cannot be written into fails at the first call, and keeps failing.
  ReplacingFile nowhere(folder_ / "no-such-folder" / "b.txt");
  Result<void> first = nowhere.write("x");
  ASSERT_FALSE(first.ok());
  EXPECT_NE(first.error().message.find("b.txt"), std::string::npos);
  EXPECT_FALSE(nowhere.commit().ok());
}

TEST(FilesOnAFullDisk, AWriteThatMeetsAFullDiskFailsAndTheTargetStaysAsItWas) {
  test::SmallFilesystem disk("1m");
  if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
  const fs::path file = disk.folder() / "report.pdf";
  ASSERT_TRUE(replaceFile(file, "the earlier report").ok());
  disk.fill();

  auto expectTargetAsItWas = [&](const Result<void>& written) {
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().message.find("No space left on device"), std::string::npos) << written.error().message;
    EXPECT_EQ(*readBytes(file), std::optional<std::string>("the earlier report"));
    for (const auto& entry : fs::directory_iterator(disk.folder()))
      EXPECT_TRUE(entry.path() == file || entry.path().filename() == "filler") << "left behind: " << entry.path();
  };
  // Streamed: the write that meets the full disk fails, and so does every call after it.
  Result<void> failed;
  {
    ReplacingFile out(file);
    for (int i = 0; i < 100 && failed.ok(); ++i) failed = out.write(std::string(20000, 'p'));
    EXPECT_FALSE(out.commit().ok());
  }
  expectTargetAsItWas(failed);
  // Whole content, as replaceFile writes it.
  expectTargetAsItWas(replaceFile(file, std::string(2000000, 'w')));
}

}  // namespace
}  // namespace vlt
