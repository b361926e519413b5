// The suite data library's globals that the job-cost library reads.
//
// DATAPATH is the company's data folder. A thread works on one company at a
// time (data/company.h), so the data folder is the folder of the company the
// calling thread is bound to: two users on two companies each see their own.
// GLO:EASYAUTOENTRY is the suite's switch for entry completion (0 off, any
// other value on); it belongs to the whole program, as the auto-entry kit
// it switches does.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace vlt::suite {

// Empty when the calling thread is bound to no company.
std::filesystem::path DATAPATH();

namespace GLO {
std::atomic<std::int32_t>& EASYAUTOENTRY();
}  // namespace GLO

}  // namespace vlt::suite
