# The Windows zip for players (CPack, ZIP): the six programs and the players' read-me, all at
# the zip's top level, the zip named with the project's version. Only a Windows build packs it.
set(vorel_read_me "${PROJECT_BINARY_DIR}/package/${VOREL_READ_ME_NAME}")
add_custom_command(OUTPUT "${vorel_read_me}"
    COMMAND "${CMAKE_COMMAND}" "-DREADME=${PROJECT_SOURCE_DIR}/README.md" "-DREAD_ME=${vorel_read_me}"
            -P "${PROJECT_SOURCE_DIR}/cmake/players_read_me.cmake"
    DEPENDS "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/cmake/players_read_me.cmake"
    COMMENT "Making the players' read-me from README.md"
    VERBATIM)
add_custom_target(vorel_read_me ALL DEPENDS "${vorel_read_me}")

# The deliverables alone: the test probes and tools of this build stay out of the zip.
install(TARGETS data-file-lister npc-lister mesh-lister race-lister player-appearance partner-monitor
        RUNTIME DESTINATION .)
install(FILES "${vorel_read_me}" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME "Vorel OXT Files")
set(CPACK_PACKAGE_FILE_NAME "${VOREL_PACKAGE_NAME}")
# Players unzip into the game's root folder: no folder of the zip's own around the files.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# Players need no debug symbols: the stripped .exe files are a third of the size.
set(CPACK_STRIP_FILES TRUE)
include(CPack)
