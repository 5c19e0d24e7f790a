# The design suite: canvas host, palettes, device card, properties panel and toolpath view against stand-in main
# windows in the roles each reaches (the camera's drives a real camera station over picture files), and the real
# facade.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(design QT LIBS tk_design tk_camera Qt6::Test)
if(TARGET test_design)
  target_compile_definitions(test_design PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
