# Compiler settings shared by every target of our own.

if(WIN32)
  set(QM_WINDOWS ON)
  set(QM_NATIVE OFF)
else()
  set(QM_WINDOWS OFF)
  set(QM_NATIVE ON)
endif()

add_library(qm_defaults INTERFACE)
target_compile_options(qm_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wno-unused-parameter
  # the same arithmetic on every compiler and target
  -ffp-contract=off)
target_include_directories(qm_defaults INTERFACE ${CMAKE_SOURCE_DIR}/src)
if(QM_WINDOWS)
  target_compile_definitions(qm_defaults INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
    _WIN32_WINNT=0x0A00)
  # No mingw runtime DLL beside the module: the C and C++ runtimes are linked in.
  target_link_options(qm_defaults INTERFACE -static)
endif()

# Adds a static library of our own with the shared compiler settings.
function(qm_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC qm_defaults)
endfunction()
