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
# Sources that take over ten seconds on their own are compiled alone: in a
# batch they would make one compilation too long. scripts/build-times shows
# which those are.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/jobs/job_form.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
