# The CNC suite: the produce-settings, centering and tool-change dialogs against a stand-in main window and the real
# facade, the same commands against the real main window without a machine, and the CNC toolpath road through the
# design page to a job the G-code readers and the scripted GRBL machine of the devices suite accept over a socat
# pseudo-terminal pair, started from the job page. The real main window lives in the shell folder, which the suite
# links for those; the job page's preview draws with OpenGL: the suite runs under Xvfb.
find_package(Qt6 REQUIRED COMPONENTS Test SerialPort)
tk_add_test_suite(cnc QT XVFB LIBS tk_shell Qt6::Test Qt6::SerialPort)
if(TARGET test_cnc)
  target_compile_definitions(test_cnc PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
  target_sources(test_cnc PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/devices/grblpeer.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/devices/grblpeer.h)
endif()
