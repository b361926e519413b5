#include "platform/suite/data_globals.h"

#include "platform/data/company.h"

namespace vlt::suite {

std::filesystem::path DATAPATH() {
  const data::Company* company = data::threadCompany();
  return company ? company->folder() : std::filesystem::path();
}

namespace GLO {
std::atomic<std::int32_t>& EASYAUTOENTRY() {
  static std::atomic<std::int32_t> setting{1};
  return setting;
}
}  // namespace GLO

}  // namespace vlt::suite
