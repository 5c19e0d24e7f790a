if(TARGET tk_toolpath AND TARGET tk_cnc)
  # The CNC page's own load of a program is measured beside the reader alone.
  tk_add_bench(toolpath LIBS tk_toolpath tk_cnc Qt6::Widgets)
  # The G-code reader is compared with an outside reader run through Node.js from tests/tools.
  target_compile_definitions(bench_toolpath PRIVATE TK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
