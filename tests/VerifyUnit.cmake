# Checks a systemd unit file with systemd-analyze verify, its ExecStart pointed at the executable
# just built (the unit names the installed one).
#   cmake -DUNIT=... -DEXE=... -DANALYZE=... -DOUT=... -P VerifyUnit.cmake
file(READ ${UNIT} text)
string(REPLACE "/usr/bin/ovw32" "${EXE}" text "${text}")
get_filename_component(name ${UNIT} NAME)
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/${name} "${text}")
execute_process(COMMAND ${ANALYZE} verify ${OUT}/${name} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "systemd-analyze verify: ${result}\n${out}${err}")
endif()
