# The laser suite: engrave-layer rows against the facade and a real drawing, and the toolpath tree model.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(laser QT LIBS tk_laser Qt6::Test)
if(TARGET test_laser)
  target_compile_definitions(test_laser PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
