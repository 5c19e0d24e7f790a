# Costs of the widget library on every state change, and of its drop-down pickers.
if(TARGET Velumkit)
  tk_add_bench(velumkit LIBS Velumkit)
  # The font benchmarks fill their font folders with the library's own font file.
  target_compile_definitions(bench_velumkit PRIVATE TK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
