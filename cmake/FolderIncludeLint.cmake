# Which folder of src/ may include which. The folders stand in layers: Shared at the bottom,
# then Game, Map, Loader, Tutorials and Main; inside each, Model under View under Controller.
# A folder includes its own files, the engine and the folders named on its line; every other
# include is a crossing. Today's crossings are listed one by one in the exceptions file, and
# that list only shrinks: a crossing no file makes any more must leave the list too.
#   -DSOURCE_DIR=<the game's src folder>  -DEXCEPTIONS=<the exceptions file>
# "X/*" names every folder of X; a folder is the first two parts of a path (Game/View), or
# the first part where only that is listed (Scenes, with all its subfolders).
cmake_minimum_required(VERSION 3.25)

set(FOLDER_RULES
  "Shared/Model    :"
  "Shared/View     : Shared/Model"
  "Game/Model      : Shared/Model"
  "Game/View       : Game/Model Shared/*"
  "Game/Controller : Game/View Game/Model Shared/*"
  "Map/Model       : Game/Model Shared/Model"
  "Map/View        : Map/Model Game/* Shared/*"
  "Loader/Model    : Map/Model Game/Model Shared/Model"
  "Loader/View     : Loader/Model Map/* Game/* Shared/*"
  "Tutorials/Model : Map/Model Game/Model Shared/Model"
  "Tutorials/View  : Tutorials/Model Map/* Game/* Shared/*"
  "Main/Model      : Tutorials/Model Loader/Model Map/Model Game/Model Shared/Model"
  "Main/View       : Main/Model Tutorials/* Loader/* Map/* Game/* Shared/*"
  "Scenes          : Main/* Tutorials/* Loader/* Map/* Game/* Shared/*"
  "main.cpp        : *")

set(folders "")
foreach(rule ${FOLDER_RULES})
  string(REGEX MATCH "^([^ :]+) *:(.*)$" ignored "${rule}")
  set(folder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" reach)
  string(REPLACE " " ";" reach "${reach}")
  list(APPEND folders ${folder})
  set("reach_${folder}" ${reach})
endforeach()

# The folder of a path of src/, or "" when the rules name none.
function(folder_of path out)
  string(REGEX MATCH "^[^/]+(/[^/]+)?" two "${path}")
  string(REGEX MATCH "^[^/]+" one "${path}")
  if(two IN_LIST folders)
    set(${out} ${two} PARENT_SCOPE)
  elseif(one IN_LIST folders)
    set(${out} ${one} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(may_include from to out)
  set(result FALSE)
  if(from STREQUAL to)
    set(result TRUE)
  endif()
  foreach(allowed ${reach_${from}})
    if(allowed STREQUAL "*" OR allowed STREQUAL to)
      set(result TRUE)
    elseif(allowed MATCHES "^(.*)/\\*$")
      if(to MATCHES "^${CMAKE_MATCH_1}/")
        set(result TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(listed "")
if(EXISTS ${EXCEPTIONS})
  file(STRINGS ${EXCEPTIONS} exception_lines REGEX "^[^#].*->")
  foreach(line ${exception_lines})
    string(REGEX REPLACE "[ \t]+" "" line "${line}")
    list(APPEND listed "${line}")
  endforeach()
endif()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(crossings "")
set(unplaced "")
set(met "")
foreach(file ${files})
  folder_of(${file} from)
  if(from STREQUAL "")
    string(APPEND unplaced "  ${file}\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${lines})
    string(REGEX MATCH "\"([^\"]+)\"" ignored "${line}")
    set(included ${CMAKE_MATCH_1})
    string(REGEX MATCH "^[^/]+" top "${included}")
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${top})
      continue()  # the engine or a library
    endif()
    folder_of(${included} to)
    may_include("${from}" "${to}" allowed)
    if(allowed)
      continue()
    endif()
    set(pair "${file}->${included}")
    if(pair IN_LIST listed)
      list(APPEND met "${pair}")
    else()
      string(JOIN " " reach ${reach_${from}})
      if(reach STREQUAL "")
        set(reach "nothing of src/ but itself")
      endif()
      string(APPEND crossings "  ${file} includes \"${included}\": ${from} may include ${reach}\n")
    endif()
  endforeach()
endforeach()

set(stale "")
foreach(pair ${listed})
  if(NOT pair IN_LIST met)
    string(REPLACE "->" " -> " pair "${pair}")
    string(APPEND stale "  ${pair}\n")
  endif()
endforeach()

set(problems "")
if(unplaced)
  string(APPEND problems "files in a folder the rules do not place (give the folder its line in "
    "FOLDER_RULES of cmake/FolderIncludeLint.cmake, in the layer it belongs to):\n${unplaced}")
endif()
if(crossings)
  string(APPEND problems "includes against the folders' direction (the rules are at the top of "
    "cmake/FolderIncludeLint.cmake):\n${crossings}"
    "Include only what the folder may reach: move the code to the folder it belongs to, or give "
    "the lower folder a small interface that the upper one implements (as "
    "Game/Model/Levels/MapProgress.h does for the map's progress).\n"
    "${EXCEPTIONS} lists today's crossings and only shrinks: new code does not go on it. Only "
    "where the include came with existing code that moved (a file renamed, moved to another "
    "folder or split into new files), give that code's line on the list the name of the file "
    "it lives in now, one line \"<file> -> <included header>\" for each include it brought along, "
    "and say so in the commit.\n")
endif()
if(stale)
  string(APPEND problems "crossings listed in ${EXCEPTIONS} that no file makes any more "
    "(remove their lines, or rename them where the code moved):\n${stale}")
endif()
if(problems)
  message(FATAL_ERROR "folder includes:\n${problems}")
endif()
