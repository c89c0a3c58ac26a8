# Where scripts/setup put the physics library built for this target. The library is loaded at
# run time by its full name, never linked.

set(QM_ODE_VERSION 0.16.2)
if(DEFINED ENV{QM_CACHE})
  set(_qm_cache $ENV{QM_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_qm_cache $ENV{XDG_CACHE_HOME}/quillmar-mobiles)
else()
  set(_qm_cache $ENV{HOME}/.cache/quillmar-mobiles)
endif()

if(QM_WINDOWS)
  set(_qm_ode_default ${_qm_cache}/ode-${QM_ODE_VERSION}/windows/ode-Single.dll)
else()
  set(_qm_ode_default ${_qm_cache}/ode-${QM_ODE_VERSION}/linux/lib/libode.so)
endif()
set(QM_ODE_LIBRARY ${_qm_ode_default} CACHE FILEPATH "The single-precision physics library")
if(NOT EXISTS ${QM_ODE_LIBRARY})
  message(FATAL_ERROR "The physics library ${QM_ODE_LIBRARY} is missing: run scripts/setup first.")
endif()

if(QM_WINDOWS)
  # Beside the module, as an installation would have it.
  file(COPY ${QM_ODE_LIBRARY} DESTINATION ${CMAKE_BINARY_DIR}/bin)
  set(QM_ODE_RUNTIME_FILE ${CMAKE_BINARY_DIR}/bin/ode-Single.dll)
else()
  set(QM_ODE_RUNTIME_FILE ${QM_ODE_LIBRARY})
endif()

# The file name as the program sees it at run time, escaped for a C string literal: Wine shows
# the root of the Unix file system as drive Z:.
function(qm_runtime_path out path)
  if(QM_WINDOWS)
    string(REPLACE "/" "\\\\" _p "Z:${path}")
    set(${out} "${_p}" PARENT_SCOPE)
  else()
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()

# The machine-wide settings of the build tree, so that a fresh build runs with no set-up: the
# data directory is the repository's content/, the physics library the one found above. On
# Linux the program reads the file beside itself; for Windows the Wine fixture imports it.
function(qm_write_machine_settings file)
  get_filename_component(_ode_folder ${QM_ODE_RUNTIME_FILE} DIRECTORY)
  qm_runtime_path(_data "${CMAKE_SOURCE_DIR}/content")
  qm_runtime_path(_ode "${_ode_folder}")
  string(REPLACE "\"" "\\\"" _data "${_data}")
  string(REPLACE "\"" "\\\"" _ode "${_ode}")
  if(NOT QM_WINDOWS)
    string(REPLACE "\\" "\\\\" _data "${_data}")
    string(REPLACE "\\" "\\\\" _ode "${_ode}")
  endif()
  file(WRITE ${file}.new "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\ardyn\\QuillmarScreensaver]\r\n"
    "\"DataPath\"=\"${_data}\"\r\n"
    "\"ODEPath\"=\"${_ode}\"\r\n")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

if(QM_WINDOWS)
  set(QM_MACHINE_SETTINGS_FILE ${CMAKE_BINARY_DIR}/machine-settings.reg)
else()
  set(QM_MACHINE_SETTINGS_FILE ${CMAKE_BINARY_DIR}/bin/quillmar-mobiles.reg)
endif()
qm_write_machine_settings(${QM_MACHINE_SETTINGS_FILE})
