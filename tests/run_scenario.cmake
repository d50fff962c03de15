# Runs one scenario script headless and checks the runner's exit status.
execute_process(COMMAND ${EXE} --headless --width 1080 --height 2340 --script ${SCRIPT}
                RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT got EQUAL STATUS)
  message(FATAL_ERROR "${SCRIPT}: exit status ${got}, expected ${STATUS}")
endif()
