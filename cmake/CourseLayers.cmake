# The course's sources, listed once for the desktop build and the web build:
# one static library per folder of src/, each linked only to the layer just
# below it, so that a call that points upwards does not link. From the bottom:
#   platform  ui  symbolic  lessons  exercises  today  course  app
# (tests/layers_test.cpp holds the same order for the #include lines.)
# Expects METAR_FONT_SOURCES from EmbedFonts.cmake. The devices (platform/sdl,
# platform/web), the PNG writer and the program's entry are the including
# build's own.
get_filename_component(METAR_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

file(GLOB METAR_PLATFORM_SOURCES CONFIGURE_DEPENDS ${METAR_SOURCE_ROOT}/src/platform/*.cpp)
list(FILTER METAR_PLATFORM_SOURCES EXCLUDE REGEX ".*/platform/png\\.cpp$")
add_library(metar_platform STATIC ${METAR_PLATFORM_SOURCES} ${METAR_FONT_SOURCES})
target_include_directories(metar_platform PUBLIC ${METAR_SOURCE_ROOT}/src)

set(METAR_LAYERS ui symbolic lessons exercises today course app)
set(_metar_below metar_platform)
foreach(layer ${METAR_LAYERS})
  file(GLOB _metar_sources CONFIGURE_DEPENDS ${METAR_SOURCE_ROOT}/src/${layer}/*.cpp)
  list(FILTER _metar_sources EXCLUDE REGEX ".*/app/main\\.cpp$")
  add_library(metar_${layer} STATIC ${_metar_sources})
  target_link_libraries(metar_${layer} PUBLIC ${_metar_below})
  set(_metar_below metar_${layer})
endforeach()
