# The folder include lint as a step of the build: it runs whenever a file of src/, the rules
# or the exceptions change, and a crossing fails the build (cmake/FolderIncludeLint.cmake).
#   FOLDER_INCLUDE_FILES  the files of the game, relative to the current source folder
set(FOLDER_INCLUDE_LINT ${CMAKE_SOURCE_DIR}/cmake/FolderIncludeLint.cmake)
set(FOLDER_INCLUDE_EXCEPTIONS ${CMAKE_SOURCE_DIR}/cmake/FolderIncludeExceptions.txt)
list(TRANSFORM FOLDER_INCLUDE_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE folder_include_inputs)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/folder_includes.checked
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DEXCEPTIONS=${FOLDER_INCLUDE_EXCEPTIONS}
          -P ${FOLDER_INCLUDE_LINT}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/folder_includes.checked
  DEPENDS ${folder_include_inputs} ${FOLDER_INCLUDE_LINT} ${FOLDER_INCLUDE_EXCEPTIONS}
  COMMENT "Checking which folder of src/ includes which"
  VERBATIM)
add_custom_target(folder_include_lint ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/folder_includes.checked)

# The lint's own cases, on small trees of their own.
add_test(NAME folder_include_lint_cases
  COMMAND ${CMAKE_COMMAND} -DLINT=${FOLDER_INCLUDE_LINT} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/folder_include_cases
          -P ${CMAKE_SOURCE_DIR}/cmake/FolderIncludeLintCases.cmake)
