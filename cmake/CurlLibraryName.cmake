# TESSARO_CURL_LIBRARY: the name the HTTP service opens libcurl by at run time, the SONAME of
# the library find_package(CURL) found, as the program loader would have recorded it had the
# game linked it: libcurl.so.4 on Debian, and whatever an Android build bundles there.
get_target_property(_curl_file CURL::libcurl IMPORTED_LOCATION)
if(NOT _curl_file)
  get_target_property(_curl_file CURL::libcurl IMPORTED_LOCATION_RELEASE)
endif()
if(NOT _curl_file)
  message(FATAL_ERROR "The libcurl that was found names no library file to open at run time")
endif()
get_filename_component(_curl_real_file "${_curl_file}" REALPATH)

set(_curl_soname "")
if(CMAKE_OBJDUMP)
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${_curl_real_file}"
    OUTPUT_VARIABLE _curl_headers ERROR_QUIET RESULT_VARIABLE _curl_result)
  if(_curl_result EQUAL 0 AND _curl_headers MATCHES "SONAME +([^ \t\r\n]+)")
    set(_curl_soname "${CMAKE_MATCH_1}")
  endif()
endif()
if(NOT _curl_soname)
  if(NOT _curl_real_file MATCHES "\\.so(\\.[0-9]+)*$")
    message(FATAL_ERROR "libcurl must be a shared library to be opened at run time, found ${_curl_file}")
  endif()
  # A library without a SONAME is recorded, and so found, by the name it was linked by.
  get_filename_component(_curl_soname "${_curl_file}" NAME)
endif()
set(TESSARO_CURL_LIBRARY "${_curl_soname}")
message(STATUS "libcurl is opened at run time as ${TESSARO_CURL_LIBRARY}")
