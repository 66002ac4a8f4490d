# cmake --install: a working installation below any prefix. The installation folder is
# <prefix>/lib/velmo, laid out as the sample installation in the build tree (the program
# finds everything beside itself); <prefix>/bin/VELMOEdit links to the program there. The
# installation may be read-only: each user's settings live below $XDG_CONFIG_HOME and are
# seeded from it on the user's first start.
set(EC_INSTALL_FOLDER lib/velmo)
install(TARGETS VELMOEdit RUNTIME DESTINATION ${EC_INSTALL_FOLDER})
install(TARGETS EditorConfig LIBRARY DESTINATION ${EC_INSTALL_FOLDER})
install(TARGETS FileDirSelector LIBRARY DESTINATION ${EC_INSTALL_FOLDER}/DLL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/install/ DESTINATION ${EC_INSTALL_FOLDER})
install(FILES ${EC_MESSAGE_FILES} DESTINATION ${EC_INSTALL_FOLDER}/Msg)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${EC_INSTALL_FOLDER}/VELMOEdit \"\${bin}/VELMOEdit\" SYMBOLIC)
")
