# Runs the level tool once and checks what it did.
#   -DTOOL=<program> -DARGS=<arguments, |-separated> -DEXPECTED_EXIT=<status>
#   -DLAUNCHER=<command the program runs under, |-separated; empty natively>
#   -DEXPECTED=<file whose text the output must equal> or -DEXPECTED=regex:<pattern>
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" LAUNCHER "${LAUNCHER}")
execute_process(COMMAND ${LAUNCHER} ${TOOL} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_EXIT}\n--- output\n${output}--- errors\n${errors}")
endif()
if(EXPECTED MATCHES "^regex:(.*)$")
  set(pattern "${CMAKE_MATCH_1}")
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "output does not match ${pattern}\n--- output\n${output}--- errors\n${errors}")
  endif()
else()
  file(READ ${EXPECTED} wanted)
  if(NOT output STREQUAL wanted)
    message(FATAL_ERROR "output differs from ${EXPECTED}\n--- output\n${output}--- wanted\n${wanted}")
  endif()
endif()
