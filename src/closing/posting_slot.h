// The posting slot of a company: the NetUser row of each user of the company
// names what that user is posting right now (blank: nothing). A posting runs
// only while its user holds the slot, so two postings of one company never
// run at once.
//
// claim() does the busy test and the claim in one write transaction on
// NetUser:
//   - the first row in file order of another user whose company field is
//     this company's and whose activity is not blank is a claim; it is live
//     while a live user session holds that row (the data layer's record
//     holds), and then the slot is busy: nothing is written;
//   - a claim whose row nobody holds any more (its program ended without
//     releasing it) is stale: its activity is cleared and the test goes on;
//   - otherwise the user's own row (user and company, inserted when missing)
//     takes the activity and is held for the claim's life.
// A claim that cannot be written refuses the posting: the caller posts only
// on Claimed.
//
// The slot is released (activity cleared, the hold ended) by release() or
// when the object goes, on every path out of the posting, a halt or a fault
// included. Should the release itself fail, the row's hold still ends with
// the session and the next claimant finds the claim stale.
#pragma once

#include <cstdint>
#include <string>

namespace vltjc {

struct SlotClaim {
  enum class Outcome { Claimed, Busy, Failed };
  Outcome outcome = Outcome::Failed;
  // Busy: the user posting and what.
  std::string busyUser;
  std::string busyActivity;
  // Failed: the run time's error and the table's name for the message.
  int errorCode = 0;
};

class PostingSlot {
 public:
  PostingSlot() = default;
  ~PostingSlot();
  PostingSlot(const PostingSlot&) = delete;
  PostingSlot& operator=(const PostingSlot&) = delete;

  [[nodiscard]] SlotClaim claim(const std::string& activity);
  bool claimed() const { return claimed_; }
  // 0, or the error of writing the row back.
  [[nodiscard]] int release();

 private:
  bool claimed_ = false;
};

// "Right now <first> <L>. is posting <activity>.  You may post when their
// posting process is complete." for the busy claim of `claim`.
std::string busyPostingText(const SlotClaim& claim);

}  // namespace vltjc
