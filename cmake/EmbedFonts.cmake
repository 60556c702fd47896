# Reads the bitmap font and the three Hershey stroke fonts from the Debian
# packages and writes them into a generated source file as byte arrays.
set(METAR_PSF_FONT "/usr/share/consolefonts/Lat15-VGA8.psf.gz" CACHE FILEPATH "8x8 PSF font")
set(METAR_HERSHEY_DIR "/usr/share/hershey-fonts" CACHE PATH "Hershey .jhf fonts")

set(_gen_dir ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${_gen_dir})

find_program(GZIP_EXECUTABLE gzip REQUIRED)
execute_process(COMMAND ${GZIP_EXECUTABLE} -dc ${METAR_PSF_FONT}
  OUTPUT_FILE ${_gen_dir}/default8x8.psf RESULT_VARIABLE _gz)
if(NOT _gz EQUAL 0)
  message(FATAL_ERROR "cannot read ${METAR_PSF_FONT}; run scripts/install-deps")
endif()

function(_metar_embed out_var symbol file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing font file ${file}; run scripts/install-deps")
  endif()
  file(READ ${file} _hex HEX)
  string(LENGTH "${_hex}" _len)
  math(EXPR _bytes "${_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _arr "${_hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" _arr "${_arr}")
  set(${out_var} "extern const unsigned char ${symbol}[] = {\n${_arr}0};\nextern const unsigned ${symbol}Size = ${_bytes};\n" PARENT_SCOPE)
endfunction()

_metar_embed(_psf fontDataDefault ${_gen_dir}/default8x8.psf)
_metar_embed(_tri fontDataTriplex ${METAR_HERSHEY_DIR}/rowmant.jhf)
_metar_embed(_sml fontDataSmall ${METAR_HERSHEY_DIR}/rowmans.jhf)
_metar_embed(_san fontDataSansSerif ${METAR_HERSHEY_DIR}/futural.jhf)

set(_content "// Generated at configure time from the Debian font packages.\nnamespace platform {\n${_psf}${_tri}${_sml}${_san}}\n")
set(_out ${_gen_dir}/font_data.cpp)
if(EXISTS ${_out})
  file(READ ${_out} _old)
else()
  set(_old "")
endif()
if(NOT _old STREQUAL _content)
  file(WRITE ${_out} "${_content}")
endif()
set(METAR_FONT_SOURCES ${_out})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${METAR_PSF_FONT} ${METAR_HERSHEY_DIR}/rowmant.jhf ${METAR_HERSHEY_DIR}/rowmans.jhf ${METAR_HERSHEY_DIR}/futural.jhf)
