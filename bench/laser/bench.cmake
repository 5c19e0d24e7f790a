# The laser job page: loading a large program into its G-code table, and the cost of a job's progress posts.
if(TARGET tk_laser)
  tk_add_bench(laser LIBS tk_laser Qt6::Widgets)
  target_compile_definitions(bench_laser PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
