# The job-cost module itself: every subsystem folder under src/ except the
# platform layer and the host program.
file(GLOB_RECURSE VLT_MODULE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER VLT_MODULE_SOURCES EXCLUDE REGEX "/src/(platform|app)/")
add_library(vltjc_module STATIC ${VLT_MODULE_SOURCES})
set_target_properties(vltjc_module PROPERTIES OUTPUT_NAME vltjc)
target_link_libraries(vltjc_module PUBLIC vltplatform)
# Windows and reports are long sources: smaller batches keep each
# compilation short as the module grows.
set_target_properties(vltjc_module PROPERTIES UNITY_BUILD_BATCH_SIZE 6)
