# Costs of the widget library on every state change.
if(TARGET Velumkit)
  tk_add_bench(velumkit LIBS Velumkit)
endif()
