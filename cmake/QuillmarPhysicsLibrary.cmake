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
