# The main window suite: settings file, database, language, menus, project tabs with the real pages, status topics,
# alerts and toasts, the device list, connection and job start against the scripted GRBL machine of the devices
# suite over a socat pseudo-terminal pair, the job preview command, the roads a user takes through the design and
# laser job pages, the camera alignment and the image assistant (against the generators suite's local HTTPS
# stand-in of the image service), the program started under Xvfb, and the translation catalogues against the texts
# of the sources. The preview dialog draws with OpenGL: the suite runs under Xvfb.
find_package(Qt6 REQUIRED COMPONENTS Test SerialPort Network LinguistTools)
tk_add_test_suite(shell QT XVFB LIBS tk_shell Qt6::Test Qt6::SerialPort Qt6::Network)
if(TARGET test_shell)
  # The sources the catalogues are made from, one a line, for lupdate to read the texts of again.
  get_property(catalogue_srcs GLOBAL PROPERTY TK_CATALOGUE_SOURCES)
  list(JOIN catalogue_srcs "\n" catalogue_lines)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/catalogue_sources.lst "${catalogue_lines}\n")
  target_compile_definitions(test_shell PRIVATE
    TK_LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
    TK_CATALOGUE_SOURCES="${CMAKE_CURRENT_BINARY_DIR}/catalogue_sources.lst"
    TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data"
    TK_PROGRAM_PATH="$<TARGET_FILE:TavrinKep>"
    TK_IMAGE_SERVICE_MOCK_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/generators/data/image_service_mock.py")
  target_sources(test_shell PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/devices/grblpeer.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/devices/grblpeer.h)
  add_dependencies(test_shell TavrinKep)
endif()
