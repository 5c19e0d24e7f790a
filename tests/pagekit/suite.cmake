# The page kit suite: the engrave-layer rows against the facade and a real drawing, the toolpath list model, and the
# toolpath, stock and tool-library dialogs against a stand-in main window and the real facade, the job path and the
# G-code 3D view drawn with OpenGL under Xvfb, their drawers, the clock texts and the CNC page's diagrams.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(pagekit QT XVFB LIBS tk_pagekit tk_devices Qt6::Test)
if(TARGET test_pagekit)
  target_compile_definitions(test_pagekit PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
  add_dependencies(test_pagekit tk_data)
endif()
