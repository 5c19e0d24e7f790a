# The devices suite: the jog pad against a stand-in main window.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(devices QT LIBS tk_devices Qt6::Test)
if(TARGET test_devices)
  target_compile_definitions(test_devices PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
