/*
 * Lets one user of a company post at a time by writing an activity into that user's NetUser row
 * and keeping the row held. claim() tests the other users' rows, clears abandoned ones, then
 * writes and holds its own row, all before a single commit. claimed_ is set only after that
 * commit, and release() goes by it, so an object whose claim did not succeed leaves the table
 * alone when it is destroyed.
 */
#include "closing/posting_slot.h"

#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

constexpr int kHeldByAnother = 43;
constexpr int kNotFound = 35;

SlotClaim slotFailed(int code) {
  SlotClaim claim;
  claim.outcome = SlotClaim::Outcome::Failed;
  claim.errorCode = code;
  return claim;
}

// On success NU is left on the user's own row, ready to change. On failure the caller must read
// vlt::errorCode() before any other file operation, to tell a missing row from a failed read.
bool fetchOwnSlotRow() {
  NetUser.clear();
  NU.UserID = vlt::suite::USERID().str();
  NU.CompanyID = vlt::suite::COMPANYID().str();
  return NetUser.fetch(NetUserFile::KEYUSERCOMPANY) == 0;
}

}  // namespace

SlotClaim PostingSlot::claim(const std::string& activity) {
  // A second claim on the same object is refused with code 0, since no file operation failed; the
  // slot already held is kept.
  if (claimed_) return slotFailed(0);
  if (const int code = NetUser.ensureOpen()) return slotFailed(code);
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&NetUser});
  if (const int code = transaction.begin()) return slotFailed(code);
  const std::string me = clip(vlt::suite::USERID().str());
  const std::string company = clip(vlt::suite::COMPANYID().str());
  if (const int code = NetUser.setFileOrder()) return slotFailed(code);
  while (NetUser.next() == 0) {
    // The user's own row is passed over, so an activity left there by an earlier session does not
    // block the user; it is overwritten below.
    if (clip(NU.UserID.str()) == me || clip(NU.Company.str()) != company || clip(NU.Activity.str()).empty()) continue;
    // Trying to hold the row is the test for a live poster. Any result other than success or "held
    // by another" leaves that question open, so the claim fails rather than clearing the row.
    const int held = NetUser.hold();
    if (held == kHeldByAnother) {
      SlotClaim busy;
      busy.outcome = SlotClaim::Outcome::Busy;
      busy.busyUser = clip(NU.UserID.str());
      busy.busyActivity = clip(NU.Activity.str());
      return busy;  // the guard rolls back: nothing written
    }
    if (held != 0) return slotFailed(held);
    // Nobody holds it any more: its poster ended without releasing the slot.
    NU.Activity = "";
    if (const int code = NetUser.update()) return slotFailed(code);
  }
  if (fetchOwnSlotRow()) {
    NU.Activity = activity;
    if (const int code = NetUser.update()) return slotFailed(code);
  } else {
    // Only a row known to be missing may be inserted; after any other error it might still exist.
    if (vlt::errorCode() != kNotFound) return slotFailed(vlt::errorCode());
    NetUser.clear();
    NU.UserID = me;
    NU.CompanyID = company;
    NU.Company = company;
    NU.Activity = activity;
    if (const int code = NetUser.insert()) return slotFailed(code);
  }
  // The hold comes after the write, because an update ends a hold, and before the commit, because
  // another claimant seeing the activity without a hold would clear it as stale.
  if (const int code = NetUser.hold()) return slotFailed(code);
  if (const int code = transaction.commit()) return slotFailed(code);
  claimed_ = true;
  SlotClaim claimed;
  claimed.outcome = SlotClaim::Outcome::Claimed;
  return claimed;
}

int PostingSlot::release() {
  if (!claimed_) return 0;
  // Cleared before the work starts, so the destructor does not repeat a release that failed.
  claimed_ = false;
  if (const int code = NetUser.ensureOpen()) return code;
  if (!fetchOwnSlotRow()) return vlt::errorCode() == kNotFound ? 0 : vlt::errorCode();
  NU.Activity = "";
  return NetUser.update();  // ends the hold as well
}

// A destructor cannot report the error, so a caller that needs the code must call release()
// itself.
PostingSlot::~PostingSlot() { (void)release(); }

// A user who cannot be read leaves both name parts empty, and the message is still built. An empty
// last name gives an empty initial.
std::string busyPostingText(const SlotClaim& claim) {
  std::string first;
  std::string initial;
  if (USERFILE.ensureOpen() == 0) {
    USERFILE.clear();
    USR.USERID = claim.busyUser;
    if (USERFILE.fetch(USERFILEFile::KEYUSERID) == 0) {
      first = clip(USR.FirstName.str());
      initial = clip(USR.LastName.str()).substr(0, 1);
    }
  }
  return "Right now " + first + " " + initial + ". is posting " + claim.busyActivity +
         ".  You may post when their posting process is complete.";
}

}  // namespace vltjc
