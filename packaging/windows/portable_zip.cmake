# cmake -DSOURCE_DIR=<sources> -DSTAGE=<folder> -DZIP=<file> -P portable_zip.cmake: the portable
# .zip of the staged folder, its entries stamped with the packages' one time (SourceDateEpoch.cmake),
# which cmake -E tar takes from the environment.
include("${SOURCE_DIR}/cmake/SourceDateEpoch.cmake")
default_source_date_epoch("${SOURCE_DIR}")
cmake_path(GET STAGE PARENT_PATH parent)
cmake_path(GET STAGE FILENAME folder)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ZIP}" --format=zip "${folder}" WORKING_DIRECTORY "${parent}"
  COMMAND_ERROR_IS_FATAL ANY)
