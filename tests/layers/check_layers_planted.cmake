# The layer check must fail on what it is there to catch: a small tree with
# one planted fault at a time, each of which the check has to name.
# Run as: cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_planted.cmake
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "CHECK and WORK must be set")
endif()

set(plants
  "core/net/x.cpp|#include \"modules/cantina/cantina_api.h\"\n|core includes only core"
  "core/net/x.cpp|auto t = Cantina::Api(api).facturi()\n|names the module cantina (Cantina::)"
  "ui/x.h|namespace CertCompetente {\n}\n|names the module cert_competente (namespace CertCompetente)"
  "documents/x.cpp|// rows of modules/cantina/ live there\n|names the module cantina (modules/cantina/)"
  "platform/x.cpp|const auto &t = cantinaTable()\n|names the module cantina (cantinaTable)"
  "modules/cantina/x.cpp|#include \"modules/cert_competente/y.h\"\n|a module includes no other module's files")

foreach(plant ${plants})
  string(REPLACE "|" ";" plant "${plant}")
  list(GET plant 0 file)
  list(GET plant 1 text)
  list(GET plant 2 expected)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/src/modules/cantina/cantina_api.h "#pragma once\n")
  file(WRITE ${WORK}/src/modules/cert_competente/y.h "#pragma once\n")
  file(WRITE ${WORK}/src/core/net/clean.h "#pragma once\n// A clean file: Api, Tables and namespaces of its own.\nnamespace Rows {\n}\n")
  file(WRITE ${WORK}/src/${file} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/src -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with src/${file}: ${text}")
  endif()
  string(FIND "${err}" "src/${file}" at)
  string(FIND "${err}" "${expected}" why)
  if(at EQUAL -1 OR why EQUAL -1)
    message(FATAL_ERROR "the check failed src/${file} without saying \"${expected}\":\n${err}")
  endif()
endforeach()

# And the clean tree passes.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/modules/cantina/cantina_api.h "#pragma once\n#include \"core/net/clean.h\"\n")
file(WRITE ${WORK}/src/core/net/clean.h "#pragma once\nnamespace Rows {\n}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/src -P ${CHECK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check failed a clean tree:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
list(LENGTH plants n)
message(STATUS "${n} planted faults, each one caught")
