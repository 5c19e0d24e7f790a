# The laser suite: the laser job page and the device control panel against stand-in main windows, the job page's
# path drawn with OpenGL under Xvfb, and the G-code table.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(laser QT XVFB LIBS tk_laser Qt6::Test)
if(TARGET test_laser)
  target_compile_definitions(test_laser PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
