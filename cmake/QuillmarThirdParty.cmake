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

# qm_mend_header(header prefix number...): replaces, in the build's copy of header, the text
# ${prefix}_<number>_old by ${prefix}_<number>_new for each number. A copy mended before is
# left as it is; code that is neither there nor mended yet fails the configure, so that a new
# version of the library is looked at again instead of built unmended.
function(qm_mend_header header prefix)
  file(READ ${header} text)
  foreach(mend IN LISTS ARGN)
    string(FIND "${text}" "${${prefix}_${mend}_old}" at)
    string(FIND "${text}" "${${prefix}_${mend}_new}" done)
    if(NOT at EQUAL -1)
      string(REPLACE "${${prefix}_${mend}_old}" "${${prefix}_${mend}_new}" text "${text}")
    elseif(done EQUAL -1)
      message(FATAL_ERROR "${header}: the code of mend ${mend} was not found")
    endif()
  endforeach()
  file(WRITE ${header} "${text}")
endfunction()

# The OBJ reader (Debian libtinyobjloader-dev): the mesh files of the models.
qm_header_library(qm_tinyobjloader /usr/include/tiny_obj_loader.h)

# The reader of the mobiles' design files (Debian libtomlplusplus-dev), header-only: its folder
# of headers is copied whole, since toml.h includes the files of impl/.
if(NOT EXISTS /usr/include/toml++/toml.h)
  message(FATAL_ERROR "/usr/include/toml++/toml.h is missing: run scripts/setup")
endif()
file(COPY /usr/include/toml++ DESTINATION ${QM_THIRD_PARTY_INCLUDE}/qm_tomlplusplus)
add_library(qm_tomlplusplus INTERFACE)
target_include_directories(qm_tomlplusplus SYSTEM INTERFACE ${QM_THIRD_PARTY_INCLUDE}/qm_tomlplusplus)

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
# The JPEG reader's state is made with malloc and never cleared, so what a file leaves out the
# reader takes from whatever the memory held: a file read twice could be refused once and
# decoded the next time, with other pixels (valgrind's memcheck shows it; AddressSanitizer
# cannot). Its tables are now marked when the file defines them (5 to 8, 10), and
# - a scan that decodes with a Huffman table (DC or AC) or a quantisation table the file never
#   defined is refused (9), instead of decoding with the tables of an earlier picture or of
#   nothing;
# - a picture with a component that no scan codes is refused (11), instead of showing that
#   component's buffer as it came from malloc;
# - the pixel and coefficient buffers of the components start at zero (12, 13), so that the
#   blocks of a scan that ends early (a restart interval without its marker, a file cut short)
#   are black and the same in every run, not memory never written.
# The BMP reader's palette lies on the stack: its entries start black (14), so that a pixel
# that names an entry the file's palette lacks is black, and a palette of a negative number of
# entries (its pixels' offset before the end of the header) is refused like one of none (15),
# instead of colouring every pixel from entries never written (found by the image target).
# The PNG reader's palette does the like (16): a pixel beyond a short PLTE chunk is
# transparent black (found by the image target).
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
set(_qm_mend_5_old [=[   int scan_n, order[4];]=])
set(_qm_mend_5_new [=[   int scan_n, order[4];
   int tables_defined; // bit t: huff_dc[t], 4+t: huff_ac[t], 8+t: dequant[t]
   int comps_scanned;  // bit n: img_comp[n] is coded by a scan]=])
set(_qm_mend_6_old [=[   z->jfif = 0;]=])
set(_qm_mend_6_new [=[   z->jfif = 0;
   z->tables_defined = 0;]=])
set(_qm_mend_7_old [=[            L -= (sixteen ? 129 : 65);]=])
set(_qm_mend_7_new [=[            z->tables_defined |= 1 << (8 + t);
            L -= (sixteen ? 129 : 65);]=])
set(_qm_mend_8_old [=[               stbi__build_fast_ac(z->fast_ac[th], z->huff_ac + th);]=])
set(_qm_mend_8_new [=[               stbi__build_fast_ac(z->fast_ac[th], z->huff_ac + th);
            z->tables_defined |= 1 << (4 * tc + th);]=])
set(_qm_mend_9_old [=[   }

   return 1;
}

static int stbi__free_jpeg_components]=])
set(_qm_mend_9_new [=[   }

   for (i=0; i < z->scan_n; ++i) {
      int n = z->order[i];
      // a progressive scan decodes DC codes in its first DC pass only, AC codes in AC passes
      int dc = !z->progressive || (z->spec_start == 0 && z->succ_high == 0);
      int ac = !z->progressive || z->spec_start != 0;
      if (dc && !(z->tables_defined & (1 << z->img_comp[n].hd))) return stbi__err("undefined DC huff","Corrupt JPEG");
      if (ac && !(z->tables_defined & (1 << (4 + z->img_comp[n].ha)))) return stbi__err("undefined AC huff","Corrupt JPEG");
      if (!(z->tables_defined & (1 << (8 + z->img_comp[n].tq)))) return stbi__err("undefined DQT table","Corrupt JPEG");
      z->comps_scanned |= 1 << n;
   }

   return 1;
}

static int stbi__free_jpeg_components]=])
set(_qm_mend_10_old [=[   j->restart_interval = 0;
   if (!stbi__decode_jpeg_header(j, STBI__SCAN_load)) return 0;]=])
set(_qm_mend_10_new [=[   j->restart_interval = 0;
   j->comps_scanned = 0;
   if (!stbi__decode_jpeg_header(j, STBI__SCAN_load)) return 0;]=])
set(_qm_mend_11_old [=[   if (j->progressive)
      stbi__jpeg_finish(j);]=])
set(_qm_mend_11_new [=[   if (j->comps_scanned != (1 << j->s->img_n) - 1) return stbi__err("component not coded","Corrupt JPEG");
   if (j->progressive)
      stbi__jpeg_finish(j);]=])
set(_qm_mend_12_old [=[      z->img_comp[i].data = (stbi_uc*) (((size_t) z->img_comp[i].raw_data + 15) & ~15);]=])
set(_qm_mend_12_new [=[      memset(z->img_comp[i].raw_data, 0, (size_t) z->img_comp[i].w2 * z->img_comp[i].h2 + 15);
      z->img_comp[i].data = (stbi_uc*) (((size_t) z->img_comp[i].raw_data + 15) & ~15);]=])
set(_qm_mend_13_old [=[         z->img_comp[i].coeff = (short*) (((size_t) z->img_comp[i].raw_coeff + 15) & ~15);]=])
set(_qm_mend_13_new [=[         memset(z->img_comp[i].raw_coeff, 0, (size_t) z->img_comp[i].w2 * z->img_comp[i].h2 * sizeof(short) + 15);
         z->img_comp[i].coeff = (short*) (((size_t) z->img_comp[i].raw_coeff + 15) & ~15);]=])
set(_qm_mend_14_old [=[   stbi_uc pal[256][4];]=])
set(_qm_mend_14_new [=[   stbi_uc pal[256][4] = {{0}};]=])
set(_qm_mend_15_old [=[      if (psize == 0 || psize > 256) {]=])
set(_qm_mend_15_new [=[      if (psize <= 0 || psize > 256) {]=])
set(_qm_mend_16_old [=[   stbi_uc palette[1024], pal_img_n=0;]=])
set(_qm_mend_16_new [=[   stbi_uc palette[1024] = {0}, pal_img_n=0;]=])
qm_mend_header(${QM_THIRD_PARTY_INCLUDE}/qm_stb/stb_image.h _qm_mend
  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16)

# Mends to the OBJ reader of Debian's 2.0.0~rc10, where numbers in a mesh file could make it
# convert to an integer what the integer cannot hold (found by the mesh fuzz target: a vertex
# weight with a joint id of 1e39 became an int). A text with such a number is refused with the
# reader's own error, as a face that names vertex 0 is. The mesh loader hands the reader only
# vertex, normal, texture coordinate and face lines; the mends cover every statement all the
# same, so that no other caller and no gap in that filter reaches the faults:
# - integers are read by intFromText, which says whether the number fits an int, instead of
#   atoi, whose result is undefined when it does not (1);
# - a face, line or point index that does not fit is refused (2), and so is a relative one
#   (-N) that reaches before the first vertex, normal or texture coordinate, instead of
#   becoming a negative index, where -1 would pass for "none given" (3);
# - a vertex weight's vertex id that does not fit, or a joint id that is no number an int
#   holds (1e39, infinity, or the not-a-number 0e999 makes), is refused (4, 5);
# - a smoothing group that does not fit is refused (6);
# - a tag's counts or integers that do not fit are refused (7 to 12).
# The reader's other integers (a material's illumination model, a texture's -texres) come
# only from material files, and the mesh loader gives it none.
set(_qm_obj_1_old [=[  return i;
}

// Tries to parse a floating point number located at s.]=])
set(_qm_obj_1_new [=[  return i;
}

// Reads the decimal integer at s as atoi does; false when it does not fit an int.
static inline bool intFromText(const char *s, int *ret) {
  s += strspn(s, " \t");
  const bool negative = (*s == '-');
  if (*s == '+' || *s == '-') s++;
  long long value = 0;
  for (; IS_DIGIT(*s); s++) {
    value = value * 10 + (*s - '0');
    if (value > 2147483648LL) return false;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return false;
  (*ret) = static_cast<int>(value);
  return true;
}

// parseInt that says whether the number fits an int.
static inline bool parseFittingInt(const char **token, int *ret) {
  (*token) += strspn((*token), " \t");
  const bool fits = intFromText((*token), ret);
  (*token) += strcspn((*token), " \t\r");
  return fits;
}

// fixIndex of the index written at s.
static inline bool fixIndexAt(const char *s, int n, int *ret) {
  int idx = 0;
  return intFromText(s, &idx) && fixIndex(idx, n, ret);
}

// Tries to parse a floating point number located at s.]=])
set(_qm_obj_2_old [=[!fixIndex(atoi((*token)),]=])
set(_qm_obj_2_new [=[!fixIndexAt((*token),]=])
set(_qm_obj_3_old [=[    (*ret) = n + idx;  // negative value = relative
    return true;]=])
set(_qm_obj_3_new [=[    (*ret) = n + idx;  // negative value = relative
    return (*ret) >= 0;  // not before the first one]=])
set(_qm_obj_4_old [=[      int vid = 0;
      vid = parseInt(&token);
]=])
set(_qm_obj_4_new [=[      int vid = 0;
      if (!parseFittingInt(&token, &vid)) {
        if (err) {
          std::stringstream ss;
          ss << "Failed parse `vw' line. vertex id is out of range. line "
             << line_num << ".)\n";
          (*err) += ss.str();
        }
        return false;
      }
]=])
set(_qm_obj_5_old [=[        joint_and_weight_t jw;

        jw.joint_id = int(j);]=])
set(_qm_obj_5_new [=[        joint_and_weight_t jw;

        if (!(j < static_cast<real_t>(2147483647.0))) {
          if (err) {
            std::stringstream ss;
            ss << "Failed parse `vw' line. joint_id is out of range. line "
               << line_num << ".)\n";
            (*err) += ss.str();
          }
          return false;
        }
        jw.joint_id = int(j);]=])
set(_qm_obj_6_old [=[        int smGroupId = parseInt(&token);
]=])
set(_qm_obj_6_new [=[        int smGroupId = 0;
        if (!parseFittingInt(&token, &smGroupId)) {
          if (err) {
            std::stringstream ss;
            ss << "Failed parse `s' line. smoothing group id is out of range. "
                  "line "
               << line_num << ".)\n";
            (*err) += ss.str();
          }
          return false;
        }
]=])
set(_qm_obj_7_old [=[  tag_sizes() : num_ints(0), num_reals(0), num_strings(0) {}
  int num_ints;
  int num_reals;
  int num_strings;
};]=])
set(_qm_obj_7_new [=[  tag_sizes() : num_ints(0), num_reals(0), num_strings(0), fits(true) {}
  int num_ints;
  int num_reals;
  int num_strings;
  bool fits;  // false when a count does not fit an int
};]=])
set(_qm_obj_8_old [=[  ts.num_ints = atoi((*token));]=])
set(_qm_obj_8_new [=[  ts.fits = intFromText((*token), &ts.num_ints) && ts.fits;]=])
set(_qm_obj_9_old [=[  ts.num_reals = atoi((*token));]=])
set(_qm_obj_9_new [=[  ts.fits = intFromText((*token), &ts.num_reals) && ts.fits;]=])
set(_qm_obj_10_old [=[  ts.num_strings = parseInt(token);]=])
set(_qm_obj_10_new [=[  ts.fits = parseFittingInt(token, &ts.num_strings) && ts.fits;]=])
set(_qm_obj_11_old [=[      tag_sizes ts = parseTagTriple(&token);

      if (ts.num_ints < 0) {]=])
set(_qm_obj_11_new [=[      tag_sizes ts = parseTagTriple(&token);
      if (!ts.fits) {
        if (err) {
          std::stringstream ss;
          ss << "Failed parse `t' line. a count is out of range. line "
             << line_num << ".)\n";
          (*err) += ss.str();
        }
        return false;
      }

      if (ts.num_ints < 0) {]=])
set(_qm_obj_12_old [=[        tag.intValues[i] = parseInt(&token);]=])
set(_qm_obj_12_new [=[        if (!parseFittingInt(&token, &tag.intValues[i])) {
          if (err) {
            std::stringstream ss;
            ss << "Failed parse `t' line. an integer is out of range. line "
               << line_num << ".)\n";
            (*err) += ss.str();
          }
          return false;
        }]=])
qm_mend_header(${QM_THIRD_PARTY_INCLUDE}/qm_tinyobjloader/tiny_obj_loader.h _qm_obj
  1 2 3 4 5 6 7 8 9 10 11 12)
