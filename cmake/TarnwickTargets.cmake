# tarnwick_library(NAME DIRS dir... [EXCLUDE path...] [DEPS target...] [PRIVATE_DEPS target...])
# A static library from every .cpp under the given folders (less the excluded
# ones), with the project root on the include path. DEPS are what its headers
# include (handed on to its users), PRIVATE_DEPS what only its sources do.
# Which folder may include which is checked by the include-rule test
# (tests/statics/IncludeRulesTest.cpp), not by the include path.
function(tarnwick_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}(/|$)")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    # Every game library, for checks that must see them all (the statics test).
    set_property(GLOBAL APPEND PROPERTY TARNWICK_STATIC_LIBRARIES ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${TARNWICK_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
