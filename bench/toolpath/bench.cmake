if(TARGET tk_toolpath)
  tk_add_bench(toolpath LIBS tk_toolpath)
endif()
