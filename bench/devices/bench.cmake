# Streaming a job: a million short lines to a machine that answers at once, through the main window's topics;
# opening the device manager over a long device list.
if(TARGET tk_devices)
  tk_add_bench(devices LIBS tk_devices tk_app Qt6::Widgets)
endif()
