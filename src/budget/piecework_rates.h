// Piecework rates of single employees on one budget line (JCPiece), on top
// of the line's own rate for everybody:
//
//   BrowseJCPiece  "Piecework Rates for Individual Employees": the rates of
//                  the line in the JCCost buffer, by employee number, each
//                  with the employee's name (blank for one who has left the
//                  employee file) and the line's unit. Insert, Change and
//                  Delete open UpdateJCPiece.
//   UpdateJCPiece  the form of one rate (GLOBALREQUEST 1, 2, 3 or 6; the rate
//                  in the JCPiece buffer, the line still in the JCCost
//                  buffer). OK refuses a rate without an employee or without
//                  a rate, and the table refuses a second rate for an
//                  employee who has one on the line. Adding, changing and
//                  deleting need the user's job-cost access, which the form
//                  checks itself, since other programs call it directly.
#pragma once

#include <string>

namespace vltjc {

void BrowseJCPiece();
void UpdateJCPiece();

// "Piecework Rates for Job " ... : the send-to caption of the line's rates,
// its entry mask kept at the field's full 14 characters.
std::string pieceworkSendToCaption(const std::string& job, const std::string& entryMask);

}  // namespace vltjc
