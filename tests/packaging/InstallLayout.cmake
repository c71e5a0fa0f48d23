# Installs the build into a fresh prefix and checks the tree: only programs
# in bin/, the artwork and the catalogues under share/vellumi/, and the
# installed vellumi-cli finding its artwork from there.
# Run with -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder>.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

file(GLOB programs RELATIVE ${WORK_DIR}/prefix/bin ${WORK_DIR}/prefix/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "vellumi;vellumi-cli")
  message(FATAL_ERROR "bin/ holds more than the programs: ${programs}")
endif()
foreach(needed
    share/vellumi/locale/en-US/Vellumi.mo
    share/vellumi/Image/Stamp/BANANA.Png
    share/vellumi/Image/Album
    share/applications/vellumi.desktop
    share/icons/hicolor/scalable/apps/vellumi.svg)
  if(NOT EXISTS ${WORK_DIR}/prefix/${needed})
    message(FATAL_ERROR "not installed: ${needed}")
  endif()
endforeach()

# The sticker is asked for as the records name it ("iMAGE/Stamp/…").
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=VELLUMI_ARTWORK_DIR
          ${WORK_DIR}/prefix/bin/vellumi-cli replay ${WORK_DIR}/prefix/share/vellumi/Image/Paper/1.png
          ${WORK_DIR}/out.png --record "스티커 (0)|(20,10)-(220,210)|(0)|(0)|(0)|(BANANA)"
  RESULT_VARIABLE replayed ERROR_VARIABLE errors)
if(NOT replayed EQUAL 0 OR NOT errors STREQUAL "" OR NOT EXISTS ${WORK_DIR}/out.png)
  message(FATAL_ERROR "the installed vellumi-cli did not replay with its artwork: ${replayed} ${errors}")
endif()
