# Run after the test program links: writes the cases it holds (`--gtest_list_tests`) to a file
# that TestGroups.cmake turns into ctest entries, so listing costs one run per build instead of
# one per `ctest`. In a cross-build the program runs under the emulator.
# Expects TEST_PROGRAM, LAUNCHER (may be empty) and OUTPUT.
execute_process(
  COMMAND ${LAUNCHER} "${TEST_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${TEST_PROGRAM} failed (${result}):\n${errors}")
endif()
# Only the names are kept: the printed parameters after "#" can hold brackets and semicolons,
# which a CMake list would read as structure.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
file(WRITE "${OUTPUT}.new" "${listing}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
