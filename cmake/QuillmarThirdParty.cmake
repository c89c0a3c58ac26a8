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

# The JPEG reader of that version writes past its table of Huffman code sizes when a file
# declares more than 256 codes (found by the image fuzz target). Pictures come from the data
# folder, so the copy is mended the way later versions of stb do it: such a file is refused.
set(_qm_stb_image ${QM_THIRD_PARTY_INCLUDE}/qm_stb/stb_image.h)
file(READ ${_qm_stb_image} _qm_stb_text)
set(_qm_huffman_sizes [=[   for (i=0; i < 16; ++i)
      for (j=0; j < count[i]; ++j)
         h->size[k++] = (stbi_uc) (i+1);
   h->size[k] = 0;]=])
set(_qm_huffman_sizes_checked [=[   for (i=0; i < 16; ++i) {
      for (j=0; j < count[i]; ++j) {
         h->size[k++] = (stbi_uc) (i+1);
         if(k >= 257) return stbi__err("bad size list","Corrupt JPEG");
      }
   }
   h->size[k] = 0;]=])
string(FIND "${_qm_stb_text}" "${_qm_huffman_sizes}" _qm_at)
if(NOT _qm_at EQUAL -1)
  string(REPLACE "${_qm_huffman_sizes}" "${_qm_huffman_sizes_checked}" _qm_stb_text
    "${_qm_stb_text}")
  file(WRITE ${_qm_stb_image} "${_qm_stb_text}")
elseif(NOT _qm_stb_text MATCHES "bad size list")
  message(FATAL_ERROR "${_qm_stb_image}: the Huffman table code to mend was not found")
endif()
