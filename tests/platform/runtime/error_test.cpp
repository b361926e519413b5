/*
 * Pins down the last-error record and the halt exception. Setting an error stores a code and a
 * file name, and the text read back is the one belonging to that code; a driver error adds the
 * driver's own code and message. The record belongs to the calling thread and stays until it is
 * replaced or cleared.
 */
#include "platform/runtime/error.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/halt.h"

namespace vlt {
namespace {

TEST(LastError, CodesCarryTheRunTimesTexts) {
  const std::pair<int, const char*> texts[] = {
      {err::FileNotFound, "File Not Found"},
      {err::AccessDenied, "Access Denied"},
      {err::EntryNotFound, "Entry Not Found"},
      {err::FileLocked, "File Is Already Locked"},
      {err::RecordNotAvailable, "Record Not Available"},
      {err::RecordNotFound, "Record Not Found"},
      {err::FileNotOpen, "File Not Open"},
      {err::DuplicateKey, "Creates Duplicate Key"},
      {err::RecordHeld, "Record Is Already Held"},
      {err::RecordChanged, "Record Changed By Another Station"},
  };
  for (const auto& [code, text] : texts) {
    setError(code, "JCCost");
    EXPECT_EQ(errorCode(), code);
    EXPECT_EQ(errorText(), text) << code;
    EXPECT_EQ(errorFile(), "JCCost");
  }
  // Every code the table layer reports has a text of its own.
  for (int code : {2, 5, 8, 30, 32, 33, 35, 37, 40, 43, 46, 47, 48, 52, 56, 75, 89, 90})
    EXPECT_NE(errorTextFor(code), errorTextFor(9999)) << code;
  EXPECT_EQ(errorTextFor(0), "");
}

TEST(LastError, DriverErrorsKeepTheDriversCodeAndMessage) {
  setFileError("SQLITE_BUSY", "database is locked", "JCHeader");
  // The driver's code is text, so the numeric code is the general FileSystem one and the driver's
  // own is kept beside it.
  EXPECT_EQ(errorCode(), err::FileSystem);
  EXPECT_EQ(fileErrorCode(), "SQLITE_BUSY");
  EXPECT_EQ(fileError(), "database is locked");
  EXPECT_EQ(lastError().fileName, "JCHeader");

  // A later error of another kind does not leave the driver's message behind.
  setError(err::RecordNotFound);
  EXPECT_EQ(fileError(), "");
  EXPECT_EQ(fileErrorCode(), "");
  clearError();
  EXPECT_EQ(errorCode(), 0);
  EXPECT_EQ(errorText(), "");
  EXPECT_EQ(errorFile(), "");
}

TEST(LastError, EachThreadHasItsOwn) {
  setError(err::RecordNotFound, "JCCost");
  // Starts at -1 so that the expected 0 can only have come from the other thread reading its own,
  // still empty error.
  int seenByOther = -1;
  std::string otherText;
  std::thread other([&] {
    seenByOther = errorCode();
    setError(err::DuplicateKey, "JCHeader");
    otherText = errorText();
  });
  // The thread writes both locals by reference, so they may be read only after the join.
  other.join();
  EXPECT_EQ(seenByOther, 0);
  EXPECT_EQ(otherText, "Creates Duplicate Key");
  EXPECT_EQ(errorCode(), err::RecordNotFound);
  EXPECT_EQ(errorText(), "Record Not Found");
  EXPECT_EQ(errorFile(), "JCCost");
}

TEST(Halt, CarriesItsMessage) {
  try {
    halt("Disk Error");
    FAIL() << "halt returned";
  } catch (const Halt& stop) {
    EXPECT_EQ(stop.message(), "Disk Error");
    EXPECT_STREQ(stop.what(), "Disk Error");
  }
  // Code that catches only the standard base type must see a halt too.
  EXPECT_THROW(halt("Invalid Key!"), std::runtime_error);
}

}  // namespace
}  // namespace vlt
