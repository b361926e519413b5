# The platform layer: our stand-in for the framework's run time, the suite's
# data library and the kits. The run time (values, pictures, text, INI) is a
# library of its own so the fuzz build can compile just that part.
file(GLOB_RECURSE VLT_RUNTIME_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/platform/runtime/*.cpp)
add_library(vltruntime STATIC ${VLT_RUNTIME_SOURCES})
target_include_directories(vltruntime PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vltruntime PUBLIC fmt::fmt Boost::headers)

if(VLT_FUZZ)
  return()
endif()

file(GLOB_RECURSE VLT_PLATFORM_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER VLT_PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/runtime/")
# The data layer's store. Only src/platform/data/sqlite_*.cpp include its
# header; everything above them speaks the data layer's own interface.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
# F7 spell checking in every window.
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
# Password hashing (Argon2id) and constant-time comparison.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

# The icons windows show, built into the program from resources/icons/.
file(GLOB VLT_ICON_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/*.png)
set(VLT_ICON_SOURCE ${CMAKE_BINARY_DIR}/icon_resources_data.cpp)
add_custom_command(OUTPUT ${VLT_ICON_SOURCE}
                   COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/resources/icons
                           -DOUTPUT=${VLT_ICON_SOURCE} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedIcons.cmake
                   DEPENDS ${VLT_ICON_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedIcons.cmake
                   COMMENT "Embedding the icons")
add_library(vltplatform STATIC ${VLT_PLATFORM_SOURCES} ${VLT_ICON_SOURCE})
# Each table declaration instantiates its record, file manager and
# description: a batch of them would be one very long compilation, so they
# are compiled one by one, in parallel.
file(GLOB VLT_TABLE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/data/tables/*.cpp)
set_source_files_properties(${VLT_TABLE_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_link_libraries(vltplatform PUBLIC vltruntime nlohmann_json::nlohmann_json
                      PRIVATE PkgConfig::SQLITE3 PkgConfig::HUNSPELL PkgConfig::SODIUM)

# The report engine: pages laid out with pango over our own font files,
# previewed with cairo (the previewer's images written a strip of rows at a
# time by libpng), written to PDF by our own writer (fonts subset by
# harfbuzz, streams compressed by zlib), merged by qpdf, e-mailed with curl.
pkg_check_modules(VLT_REPORT_LIBS REQUIRED IMPORTED_TARGET
                  cairo cairo-png libpng pangocairo pangoft2 fontconfig harfbuzz harfbuzz-subset zlib libqpdf libcurl)
target_link_libraries(vltplatform PRIVATE PkgConfig::VLT_REPORT_LIBS)
# Logos stored as JPEG are decoded into PNG, the one picture format cairo reads.
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
target_link_libraries(vltplatform PRIVATE PkgConfig::JPEG)
# We use qpdf's std::shared_ptr interfaces only, never its old PointerHolder.
target_compile_definitions(vltplatform PRIVATE POINTERHOLDER_TRANSITION=4)
