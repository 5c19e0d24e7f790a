if(TARGET Velumkit)
  tk_add_bench(velumkit LIBS Velumkit)
endif()
