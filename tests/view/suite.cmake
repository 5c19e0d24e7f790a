# The canvas suite: view mapping and zoom, cached layers, drawing passes, painter, grid, snapping and tools.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(view QT LIBS tk_view Qt6::Test)
