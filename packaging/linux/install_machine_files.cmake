# Run when installing the Linux program (cmake/QuillmarPackage.cmake), with CMAKE_INSTALL_PREFIX
# the prefix the files will have at run time and DESTDIR where they are put now;
# QM_PRIVATE_FOLDER and QM_DATA_FOLDER are the program's and the data's folders under the prefix.
#
# Writes the machine-wide settings beside the program, in the same form as the build tree's
# file (cmake/QuillmarPhysicsLibrary.cmake), and makes the links to the program. The links are
# relative, so that they lead to the program of the same tree wherever the tree is unpacked.

set(_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# A path as a string value of a registry export: backslashes and quotes escaped.
function(_qm_reg_string out path)
  string(REPLACE "\\" "\\\\" _p "${path}")
  string(REPLACE "\"" "\\\"" _p "${_p}")
  set(${out} "${_p}" PARENT_SCOPE)
endfunction()

_qm_reg_string(_data "${CMAKE_INSTALL_PREFIX}/${QM_DATA_FOLDER}")
_qm_reg_string(_ode "${CMAKE_INSTALL_PREFIX}/${QM_PRIVATE_FOLDER}")
set(_machine "${_root}/${QM_PRIVATE_FOLDER}/quillmar-mobiles.reg")
message(STATUS "Installing: ${_machine}")
file(WRITE "${_machine}" "Windows Registry Editor Version 5.00\r\n\r\n"
  "[HKEY_LOCAL_MACHINE\\Software\\ardyn\\QuillmarScreensaver]\r\n"
  "\"DataPath\"=\"${_data}\"\r\n"
  "\"ODEPath\"=\"${_ode}\"\r\n")

foreach(_link "bin/quillmar-mobiles;../${QM_PRIVATE_FOLDER}/quillmar-mobiles"
              "libexec/xscreensaver/quillmar-mobiles;../../${QM_PRIVATE_FOLDER}/quillmar-mobiles")
  list(GET _link 0 _name)
  list(GET _link 1 _target)
  get_filename_component(_folder "${_root}/${_name}" DIRECTORY)
  file(MAKE_DIRECTORY "${_folder}")
  file(REMOVE "${_root}/${_name}")
  message(STATUS "Installing: ${_root}/${_name} -> ${_target}")
  file(CREATE_LINK "${_target}" "${_root}/${_name}" SYMBOLIC)
endforeach()
