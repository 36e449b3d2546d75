# The executable's start maps no library that only documents need: those are
# in plug-ins loaded on first use, so none may come back into its DT_NEEDED
# (directly, or through a library of the project linking it publicly).
# Run as: cmake -DEXE=<path/to/velatro3> -P check_start_libraries.cmake
if(NOT EXE)
  message(FATAL_ERROR "EXE is not set")
endif()
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${EXE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
  message(FATAL_ERROR "readelf -d ${EXE} did not list the needed libraries")
endif()
set(faults "")
foreach(lib libqpdf libzint libxml2)
  if(dynamic MATCHES "\\[${lib}\\.so")
    string(APPEND faults "  ${lib} (load it through its plug-in, documents/plugin_library.h)\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "The executable needs at start:\n${faults}")
endif()
message(STATUS "no document-only library at start")
