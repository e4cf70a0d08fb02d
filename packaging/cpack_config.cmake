# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): the package's file times
# (SourceDateEpoch.cmake).
include("${CPACK_TESMIRA_SOURCE_DIR}/cmake/SourceDateEpoch.cmake")
default_source_date_epoch("${CPACK_TESMIRA_SOURCE_DIR}")
# A cross build's target architecture and dpkg database, for dpkg-shlibdeps (cross-deb.cmake).
if(CPACK_TESMIRA_CROSS_ENVIRONMENT)
  include("${CPACK_TESMIRA_CROSS_ENVIRONMENT}")
endif()
