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

# Mends to the picture reader of that version, where pictures from the data folder could make
# it misbehave (all found by the image fuzz target); later versions of stb do the like:
# - the JPEG reader writes past its table of Huffman code sizes when a file declares more
#   than 256 codes: such a file is refused;
# - a PNG chunk of no bytes copies nothing from a buffer that was never made;
# - a JPEG code that the file's Huffman table maps outside its 256 symbols is refused instead
#   of read from outside the table;
# - a PNG data chunk that declares more bytes than the file still holds (or over 1 GiB) is
#   refused before its buffer is made, instead of asking for gigabytes for a file of a few
#   bytes.
set(_qm_stb_image ${QM_THIRD_PARTY_INCLUDE}/qm_stb/stb_image.h)
file(READ ${_qm_stb_image} _qm_stb_text)
set(_qm_mend_1_old [=[   for (i=0; i < 16; ++i)
      for (j=0; j < count[i]; ++j)
         h->size[k++] = (stbi_uc) (i+1);
   h->size[k] = 0;]=])
set(_qm_mend_1_new [=[   for (i=0; i < 16; ++i) {
      for (j=0; j < count[i]; ++j) {
         h->size[k++] = (stbi_uc) (i+1);
         if(k >= 257) return stbi__err("bad size list","Corrupt JPEG");
      }
   }
   h->size[k] = 0;]=])
set(_qm_mend_2_old [=[   if (s->img_buffer+n <= s->img_buffer_end) {
      memcpy(buffer, s->img_buffer, n);]=])
set(_qm_mend_2_new [=[   if (s->img_buffer+n <= s->img_buffer_end) {
      if (n > 0) memcpy(buffer, s->img_buffer, n);]=])
set(_qm_mend_3_old [=[            if ((int)(ioff + c.length) < (int)ioff) return 0;
            if (ioff + c.length > idata_limit) {]=])
set(_qm_mend_3_new [=[            if ((int)(ioff + c.length) < (int)ioff) return 0;
            if (c.length > (1u << 30)) return stbi__err("IDAT size limit", "Corrupt PNG");
            if (s->io.read == NULL && (stbi__uint32)(s->img_buffer_end - s->img_buffer) < c.length) return stbi__err("outofdata","Corrupt PNG");
            if (ioff + c.length > idata_limit) {]=])
set(_qm_mend_4_old [=[   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];
   STBI_ASSERT(]=])
set(_qm_mend_4_new [=[   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];
   if(c < 0 || c >= 256) return -1;
   STBI_ASSERT(]=])
foreach(_qm_mend 1 2 3 4)
  string(FIND "${_qm_stb_text}" "${_qm_mend_${_qm_mend}_old}" _qm_at)
  string(FIND "${_qm_stb_text}" "${_qm_mend_${_qm_mend}_new}" _qm_done)
  if(NOT _qm_at EQUAL -1)
    string(REPLACE "${_qm_mend_${_qm_mend}_old}" "${_qm_mend_${_qm_mend}_new}" _qm_stb_text
      "${_qm_stb_text}")
  elseif(_qm_done EQUAL -1)
    message(FATAL_ERROR "${_qm_stb_image}: the code of mend ${_qm_mend} was not found")
  endif()
endforeach()
file(WRITE ${_qm_stb_image} "${_qm_stb_text}")
