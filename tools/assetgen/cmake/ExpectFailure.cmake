# Runs COMMAND (a ;-list) and passes only when it exits non-zero AND its output matches EXPECT:
# a check that rejects an archive must also say why.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "expected a failure, the command succeeded:\n${out}${err}")
endif()
foreach(pattern ${EXPECT})
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "the output lacks '${pattern}':\n${out}${err}")
  endif()
endforeach()
