# Read by ctest after the discovered GoogleTest cases (a TEST_INCLUDE_FILES script): the slow
# cases get a cost, roughly their seconds in the sanitizer build, so `ctest -j` starts them
# first instead of leaving a 50-second scenario to start last and run on alone. The first
# pattern a case matches gives its cost; the others keep cost 0 and fill the gaps. Once a
# build folder has run its tests, ctest's own record of their times (Testing/Temporary/
# CTestCostData.txt) takes over from these figures.
set(tessaro_test_costs
  "^GameFlowTest\\." 50
  "^MainViewFlowTest\\." 40
  "^InTheWay/PlaythroughPlayerTest\\." 30
  "SoakTest\\." 40
  "(Scenario|Flow)Test\\." 20
  "StartUpTest\\." 15
  "(Pictures|Popups?|Offers|PowerUps)Test\\." 10
)
foreach(test IN LISTS tessaro_tests_TESTS)
  set(remaining ${tessaro_test_costs})
  while(remaining)
    list(POP_FRONT remaining pattern cost)
    if(test MATCHES "${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${cost})
      break()
    endif()
  endwhile()
endforeach()
