# Fails when a model file (src/**/Model) includes by a relative path that climbs out of its
# folder ("../View/...") or by an absolute path: either would step around the model's
# include root, which shows the Model folders only.
#   -DSOURCE_DIR=<the game's src folder>
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(problems "")
foreach(file ${files})
  if(NOT file MATCHES "^(.*/)?Model/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](/|[^\">]*\\.\\./)")
  foreach(line ${lines})
    string(APPEND problems "${file}: ${line}\n")
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "model files must include from an include root:\n${problems}")
endif()
