# Costs of the program's start: the main window made, its first project tab added and shown.
if(TARGET tk_app)
  tk_add_bench(app LIBS tk_app tk_formats Qt6::Widgets)
  target_compile_definitions(bench_app PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
