if(TARGET tk_geometry)
  tk_add_bench(geometry LIBS tk_geometry)
endif()
