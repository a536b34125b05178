# Read by ctest (a TEST_INCLUDE_FILES script): turns the cases the test program listed when it
# was built (ListTests.cmake) into ctest entries. Each entry is a process of its own, and a
# sanitizer build of the test program takes most of a CPU-second to start and to check for
# leaks at its exit (under emulation twice that): started once per case, that was half of the
# suite's time. So quick cases share a process, up to sixteen: a small suite with its
# neighbours in the listing, a large one a chunk at a time. Only suites with a slow case
# (TestCosts.cmake) keep one entry per case, so `ctest -j` can start their long scenarios first
# and spread them. Every case still runs, in both the native and the emulated pass.
# Expects TESSARO_TESTS_PROGRAM, TESSARO_TESTS_LAUNCHER (may be empty), TESSARO_TESTS_LIST and
# TESSARO_TESTS_DIR from the wrapper tests/CMakeLists.txt generates.
include("${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake")

if(NOT EXISTS "${TESSARO_TESTS_LIST}")
  # Not built yet, or its listing failed: a failing entry says so instead of a silent empty run.
  add_test(tessaro_tests_NOT_BUILT tessaro_tests_NOT_BUILT)
  return()
endif()

function(tessaro_case_cost name out)
  set(remaining ${tessaro_test_costs})
  while(remaining)
    list(POP_FRONT remaining pattern cost)
    if(name MATCHES "${pattern}")
      set(${out} ${cost} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} 0 PARENT_SCOPE)
endfunction()

function(tessaro_add_entry name filter cost timeout)
  add_test("${name}" ${TESSARO_TESTS_LAUNCHER} "${TESSARO_TESTS_PROGRAM}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${TESSARO_TESTS_DIR}" TIMEOUT ${timeout} COST ${cost})
endfunction()

set(TESSARO_CASES_PER_PROCESS 16)

# "Suite" for a suite in one process, else "Suite (2/3)"; a quick case takes well under a
# second, so the count is a fair first guess of the entry's seconds until ctest has timed it.
function(tessaro_add_chunk suite part parts chunk)
  list(LENGTH chunk count)
  string(REPLACE ";" ":" filter "${chunk}")
  if(parts EQUAL 1)
    tessaro_add_entry("${suite}" "${filter}" ${count} 900)
  else()
    tessaro_add_entry("${suite} (${part}/${parts})" "${filter}" ${count} 900)
  endif()
endfunction()

# Small quick suites that follow each other in the listing (mostly from one folder) share a
# process, so an entry is named for the suites it runs ("A, B, C") and `ctest -R Suite` still
# finds each of them. The pack being filled lives in two global properties.
function(tessaro_flush_pack)
  get_property(suites GLOBAL PROPERTY tessaro_pack_suites)
  get_property(cases GLOBAL PROPERTY tessaro_pack_cases)
  if(cases)
    string(REPLACE ";" ", " name "${suites}")
    tessaro_add_chunk("${name}" 1 1 "${cases}")
  endif()
  set_property(GLOBAL PROPERTY tessaro_pack_suites "")
  set_property(GLOBAL PROPERTY tessaro_pack_cases "")
endfunction()

# One suite's cases, then the entries they make.
function(tessaro_add_suite suite cases)
  set(slow FALSE)
  foreach(case IN LISTS cases)
    tessaro_case_cost("${suite}.${case}" cost)
    if(cost GREATER 0)
      set(slow TRUE)
      break()
    endif()
  endforeach()
  set(suite_cases "")
  foreach(case IN LISTS cases)
    list(APPEND suite_cases "${suite}.${case}")
  endforeach()
  list(LENGTH suite_cases count)
  get_property(packed_cases GLOBAL PROPERTY tessaro_pack_cases)
  list(LENGTH packed_cases packed)
  math(EXPR packed_after "${packed} + ${count}")
  if(slow)
    foreach(case IN LISTS cases)
      tessaro_case_cost("${suite}.${case}" cost)
      tessaro_add_entry("${suite}.${case}" "${suite}.${case}" ${cost} 300)
    endforeach()
  elseif(count LESS TESSARO_CASES_PER_PROCESS)
    if(packed_after GREATER TESSARO_CASES_PER_PROCESS)
      tessaro_flush_pack()
    endif()
    set_property(GLOBAL APPEND PROPERTY tessaro_pack_suites "${suite}")
    set_property(GLOBAL APPEND PROPERTY tessaro_pack_cases ${suite_cases})
  else()
    # A large quick suite runs alone, a few cases to a process: few enough that it never
    # becomes the one entry left running at the end, and each entry's filter stays short.
    set(chunk "")
    set(part 1)
    math(EXPR parts "(${count} + ${TESSARO_CASES_PER_PROCESS} - 1) / ${TESSARO_CASES_PER_PROCESS}")
    foreach(name IN LISTS suite_cases)
      list(APPEND chunk "${name}")
      list(LENGTH chunk size)
      if(size EQUAL TESSARO_CASES_PER_PROCESS)
        tessaro_add_chunk("${suite}" ${part} ${parts} "${chunk}")
        set(chunk "")
        math(EXPR part "${part} + 1")
      endif()
    endforeach()
    if(chunk)
      tessaro_add_chunk("${suite}" ${part} ${parts} "${chunk}")
    endif()
  endif()
endfunction()

# The listing: a suite's line ("Suite." or "Prefix/Suite."), then its cases indented by two.
file(STRINGS "${TESSARO_TESTS_LIST}" lines)
set(suite "")
set(cases "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    if(suite)
      tessaro_add_suite("${suite}" "${cases}")
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(cases "")
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    list(APPEND cases "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(suite)
  tessaro_add_suite("${suite}" "${cases}")
endif()
tessaro_flush_pack()
