# The design suite: canvas host, palettes, device card, properties panel and toolpath view against a stand-in
# main window and the real facade, and one run with the real main window.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(design QT LIBS tk_laser tk_design Qt6::Test)
if(TARGET test_design)
  target_compile_definitions(test_design PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
