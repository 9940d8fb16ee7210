# The libraries as other projects use them: korvane::framework and korvane::components, the same
# names whether the project is installed (find_package(Korvane)), added with add_subdirectory or
# fetched with FetchContent. Installed: static libraries, headers under include/korvane, the CMake
# package (KorvaneConfig.cmake with its version file) and a pkg-config file (korvane.pc).
add_library(korvane::framework ALIAS framework)
add_library(korvane::components ALIAS components)
set_target_properties(framework PROPERTIES OUTPUT_NAME korvane_framework EXPORT_NAME framework)
set_target_properties(components PROPERTIES EXPORT_NAME components)
if(COMPONENT_SOURCES)
  set_target_properties(components PROPERTIES OUTPUT_NAME korvane_components)
endif()

if(NOT KORVANE_INSTALL)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(KORVANE_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/korvane)
set(KORVANE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Korvane)
target_include_directories(framework PUBLIC $<INSTALL_INTERFACE:${KORVANE_INSTALL_INCLUDEDIR}>)

install(TARGETS framework components EXPORT KorvaneTargets COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Headers keep their folders: programs include "framework/controls/forms.h" as in this tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/framework ${PROJECT_SOURCE_DIR}/components
  DESTINATION ${KORVANE_INSTALL_INCLUDEDIR} COMPONENT Development
  FILES_MATCHING PATTERN "*.h")
install(EXPORT KorvaneTargets NAMESPACE korvane:: DESTINATION ${KORVANE_INSTALL_CMAKEDIR}
  FILE KorvaneTargets.cmake COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KorvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KorvaneConfig.cmake INSTALL_DESTINATION ${KORVANE_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorvaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorvaneConfig.cmake ${PROJECT_BINARY_DIR}/KorvaneConfigVersion.cmake
  DESTINATION ${KORVANE_INSTALL_CMAKEDIR} COMPONENT Development)

# The .pc file finds the prefix from its own place: the installed tree can move.
file(RELATIVE_PATH KORVANE_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" KORVANE_PC_TO_PREFIX "${KORVANE_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/korvane.pc.in ${PROJECT_BINARY_DIR}/korvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/korvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)
