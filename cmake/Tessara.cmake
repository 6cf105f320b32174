# Shared helpers for the project's targets.

# Warnings for our own code; with TESSARA_WERROR (the test build) they are
# errors. Only the project's own targets call this, and the headers of Qt,
# GoogleTest and the other imported libraries come in as system headers, so
# their warnings never count.
function(tessara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TESSARA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tessara_library(<name> [QT <components...>] [DEPS <targets...>])
# A static library from every .cpp/.h in the calling folder (recursively).
# The project root is the include root, so headers are included as
# "colour/format.h".
function(tessara_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tessara_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY TESSARA_LIBRARIES ${name})
endfunction()

# tessara_tool(<name> [DEPS <targets...>])
# A tool window's library: the folder's sources on the shell and the layers
# below it. The application links every tool; no tool links the application.
function(tessara_tool name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  tessara_library(${name} DEPS shell dialogs io colourdecks ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY TESSARA_TOOLS ${name})
endfunction()
