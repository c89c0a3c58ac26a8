# Header-only libraries from the machine's Debian packages. Each header is copied into a
# folder of its own in the build tree, so that a cross build can include it without seeing
# the rest of the host's headers.

set(QM_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)

# qm_header_library(target header-path...): an interface library that offers those headers.
function(qm_header_library name)
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${header})
      message(FATAL_ERROR "${header} is missing: run scripts/setup")
    endif()
    get_filename_component(file ${header} NAME)
    configure_file(${header} ${QM_THIRD_PARTY_INCLUDE}/${name}/${file} COPYONLY)
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${QM_THIRD_PARTY_INCLUDE}/${name})
endfunction()

qm_header_library(qm_tinyobjloader /usr/include/tiny_obj_loader.h)

# The PNG writer of stb (Debian libstb-dev): frames drawn without a display, and test images.
qm_header_library(qm_stb /usr/include/stb/stb_image_write.h /usr/include/stb/stb_image.h)
