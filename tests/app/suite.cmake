# The main window suite: settings file, database, language, menus, tabs, status topics, alerts and toasts, and
# the program started under Xvfb.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(app QT LIBS tk_app Qt6::Test)
if(TARGET test_app)
  target_compile_definitions(test_app PRIVATE
    TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data"
    TK_PROGRAM_PATH="$<TARGET_FILE:TavrinKep>")
  add_dependencies(test_app TavrinKep)
endif()
