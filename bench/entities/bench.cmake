if(TARGET tk_entities)
  tk_add_bench(entities LIBS tk_entities)
endif()
