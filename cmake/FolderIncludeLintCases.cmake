# The folder include lint's cases, each on a small tree of its own: what passes, what fails
# and what the failure tells the developer.
#   -DLINT=<cmake/FolderIncludeLint.cmake>  -DWORK_DIR=<a scratch folder>
cmake_minimum_required(VERSION 3.25)

set(failures "")
# lint_case(<name> <pass|fail> <exceptions text> FILES <path> <text> ... EXPECT <text> ...);
# a file's text is never empty ("//"), as an empty list element would be dropped.
function(lint_case name expected exceptions)
  cmake_parse_arguments(CASE "" "" "FILES;EXPECT" ${ARGN})
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  set(files ${CASE_FILES})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE ${root}/src/${path} "${text}\n")
  endwhile()
  file(WRITE ${root}/exceptions.txt "# listed crossings\n${exceptions}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root}/src -DEXCEPTIONS=${root}/exceptions.txt -P ${LINT}
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE ignored)
  # The message wraps long lines; words are compared with the wrapping taken out.
  string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
  if(expected STREQUAL "pass" AND NOT result EQUAL 0)
    string(APPEND failures "${name}: expected to pass, failed with: ${output}\n")
  elseif(expected STREQUAL "fail" AND result EQUAL 0)
    string(APPEND failures "${name}: expected to fail, passed\n")
  endif()
  foreach(text ${CASE_EXPECT})
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failures "${name}: the message lacks \"${text}\": ${output}\n")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

lint_case(allowed_downwards pass ""
  FILES Game/View/TileView.cpp "#include \"Game/Model/Tile.h\"\n#include \"Shared/View/Base.h\"\n#include \"Engine/Scene/GameObject.h\"\n#include <vector>"
        Game/Model/Tile.h "#include \"Shared/Model/Log.h\""
        Shared/Model/Log.h "#include \"Shared/Model/Other.h\""
        Shared/Model/Other.h "//" Shared/View/Base.h "//")
lint_case(subfolders_and_every_folder_of_a_feature pass ""
  FILES Scenes/Level/LevelScene.cpp "#include \"Main/View/MainView.h\"\n#include \"Scenes/SceneBuilding.h\""
        Scenes/SceneBuilding.h "//" Main/View/MainView.h "#include \"Map/View/MapView.h\"" Map/View/MapView.h "//")
lint_case(new_crossing_names_file_include_and_way_on fail ""
  FILES Game/Model/Levels/Level.cpp "#include \"Map/Model/MapModel.h\"" Map/Model/MapModel.h "//"
  EXPECT "Game/Model/Levels/Level.cpp includes \"Map/Model/MapModel.h\"" "Game/Model may include Shared/Model"
         "give the lower folder a small interface" "existing code that moved"
         "\"<file> -> <included header>\"")
lint_case(crossing_upwards_in_a_feature fail ""
  FILES Game/View/TileView.cpp "#include \"Game/Controller/BombController.h\"" Game/Controller/BombController.h "//"
  EXPECT "Game/View/TileView.cpp includes \"Game/Controller/BombController.h\"")
lint_case(listed_crossing_passes pass "Game/Model/Levels/Level.cpp -> Map/Model/MapModel.h"
  FILES Game/Model/Levels/Level.cpp "#include \"Map/Model/MapModel.h\"" Map/Model/MapModel.h "//")
lint_case(listing_covers_only_its_include fail "Game/Model/Levels/Level.cpp -> Map/Model/MapModel.h"
  FILES Game/Model/Levels/Level.cpp "#include \"Map/Model/MapModel.h\"\n#include \"Main/Model/Shop.h\""
        Map/Model/MapModel.h "//" Main/Model/Shop.h "//"
  EXPECT "Game/Model/Levels/Level.cpp includes \"Main/Model/Shop.h\"")
lint_case(crossing_gone_leaves_the_list fail "Game/Model/Levels/Level.cpp -> Map/Model/MapModel.h"
  FILES Game/Model/Levels/Level.cpp "#include \"Game/Model/Levels/MapProgress.h\"" Game/Model/Levels/MapProgress.h "//"
  EXPECT "no file makes any more" "Game/Model/Levels/Level.cpp -> Map/Model/MapModel.h")
lint_case(folder_without_a_rule fail ""
  FILES Widgets/View/Badge.cpp "#include \"Shared/View/Base.h\"" Shared/View/Base.h "//"
  EXPECT "do not place" "Widgets/View/Badge.cpp")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
