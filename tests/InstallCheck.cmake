# Installs the build into a temporary root and checks what landed there: the file list, the
# whole demo folder, and the desktop entry and software-centre file as their validators see them.
#   cmake -DBUILD=... -DSOURCE=... -DOUT=... -P InstallCheck.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${OUT} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()

file(GLOB_RECURSE installed RELATIVE ${OUT}/usr ${OUT}/usr/*)
list(FILTER installed EXCLUDE REGEX "^share/ovw32/demo/")
list(SORT installed)
set(expected
  bin/ovw32
  share/applications/org.ovw32.ovw32.desktop
  share/doc/ovw32/examples/ovw32-relay.service)
foreach(size 128 16 24 256 32 48 64)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/org.ovw32.ovw32.png)
endforeach()
list(APPEND expected share/metainfo/org.ovw32.ovw32.metainfo.xml share/mime/packages/org.ovw32.ovw32.xml)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed:\n${installed}\nexpected:\n${expected}")
endif()

file(GLOB_RECURSE demo RELATIVE ${SOURCE}/data/demo ${SOURCE}/data/demo/*)
file(GLOB_RECURSE installedDemo RELATIVE ${OUT}/usr/share/ovw32/demo ${OUT}/usr/share/ovw32/demo/*)
list(SORT demo)
list(SORT installedDemo)
if(NOT demo STREQUAL installedDemo)
  message(FATAL_ERROR "the demo folder was not installed whole")
endif()

foreach(check "desktop-file-validate;${OUT}/usr/share/applications/org.ovw32.ovw32.desktop"
              "appstreamcli;validate;--no-net;${OUT}/usr/share/metainfo/org.ovw32.ovw32.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${check}: ${out}${err}")
  endif()
endforeach()
