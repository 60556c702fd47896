# cmake -DSITE=DIR -DFILES="a;b;..." -DMANIFEST=FILE -DSCHEMAS=DIR -DSTAGE=DIR -DOUT=ZIP -P scorm-package.cmake
# Packs a SCORM package: the manifest at the root as imsmanifest.xml, the
# web edition's files as deployed, and the schema files of the manifest.
file(GLOB schemas RELATIVE ${SCHEMAS} ${SCHEMAS}/*.xsd ${SCHEMAS}/*.dtd)
if(NOT schemas)
  message(FATAL_ERROR "no schema files in ${SCHEMAS}: make scorm fetches them (scripts/install-deps scorm)")
endif()
list(SORT schemas)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
configure_file(${MANIFEST} ${STAGE}/imsmanifest.xml COPYONLY)
foreach(name ${FILES})
  configure_file(${SITE}/${name} ${STAGE}/${name} COPYONLY)
endforeach()
foreach(name ${schemas})
  configure_file(${SCHEMAS}/${name} ${STAGE}/${name} COPYONLY)
endforeach()
file(REMOVE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip imsmanifest.xml ${FILES} ${schemas}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "could not pack ${OUT}")
endif()
