# Collects the C++ sources of the given folders (relative to the source root).
# New files are picked up when the build runs again (CONFIGURE_DEPENDS).
function(ec_glob_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB dir_sources CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND found ${dir_sources})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
