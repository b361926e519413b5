/*
 * Gathers the stamp from one clock reading, so its date and time belong to the same moment.
 */
#include "reportdefs/run_stamp.h"

#include "frame/report_output.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/company_captions.h"

namespace vltjc {

RunStamp runStamp() {
  const vlt::ClockReading now = vlt::now();
  return {companyName(), reportOutput().REPORTFOOTERMESSAGE, now.date, now.time};
}

}  // namespace vltjc
