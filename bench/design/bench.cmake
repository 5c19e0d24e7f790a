# Costs of the laser palette's layer list over a drawing of 64 engrave layers.
if(TARGET tk_design)
  tk_add_bench(design LIBS tk_design Qt6::Widgets)
endif()
