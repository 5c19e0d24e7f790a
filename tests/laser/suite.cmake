# The laser suite: engrave-layer rows against the facade and a real drawing, the toolpath tree model, the laser job
# page and the device control panel against a stand-in main window, the G-code table, and the road of a drawn job
# through the page to the scripted GRBL machine of the devices suite over a socat pseudo-terminal pair.
find_package(Qt6 REQUIRED COMPONENTS Test SerialPort)
tk_add_test_suite(laser QT LIBS tk_laser Qt6::Test Qt6::SerialPort)
if(TARGET test_laser)
  target_compile_definitions(test_laser PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
  target_sources(test_laser PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/devices/grblpeer.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/devices/grblpeer.h)
endif()
