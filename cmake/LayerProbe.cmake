# Compiles a one-line file that includes HEADER with a library's include path and checks
# that the header is out of the model library's reach, or within it.
#   -DCOMPILER=<c++ compiler> -DHEADER=<include name>
#   -DEXPECTATION=hidden|visible -DMODEL_INCLUDES=<dirs, |-separated>
#   -DGAME_INCLUDES=<dirs, |-separated> -DWORK_DIR=<scratch folder>
# "hidden": the model's compile stops because HEADER is not found, while the game library's
# include path does find it (so a misspelt name cannot pass). "visible": the model compiles.
file(MAKE_DIRECTORY ${WORK_DIR})
set(probe ${WORK_DIR}/probe.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")

function(compile_probe includes status_var errors_var)
  string(REPLACE "|" ";" includes "${includes}")
  set(flags)
  foreach(dir ${includes})
    list(APPEND flags "-I${dir}")
  endforeach()
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${probe}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  set(${status_var} ${status} PARENT_SCOPE)
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

compile_probe("${MODEL_INCLUDES}" model_status model_errors)
if(EXPECTATION STREQUAL "visible")
  if(NOT model_status EQUAL 0)
    message(FATAL_ERROR "${HEADER} should build within the model library\n${model_errors}")
  endif()
elseif(EXPECTATION STREQUAL "hidden")
  if(model_status EQUAL 0)
    message(FATAL_ERROR "${HEADER} is reachable from the model library")
  endif()
  string(REGEX REPLACE "([.+])" "\\\\\\1" header_pattern "${HEADER}")
  if(NOT model_errors MATCHES "(${header_pattern}: No such file or directory|'${header_pattern}' file not found)")
    message(FATAL_ERROR "the model's probe of ${HEADER} failed for another reason\n${model_errors}")
  endif()
  compile_probe("${GAME_INCLUDES}" game_status game_errors)
  if(NOT game_status EQUAL 0)
    message(FATAL_ERROR "${HEADER} does not build within the game library either\n${game_errors}")
  endif()
else()
  message(FATAL_ERROR "EXPECTATION must be hidden or visible, not '${EXPECTATION}'")
endif()
