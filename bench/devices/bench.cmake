# Streaming a job: a million short lines to a machine that answers at once, through the main window's topics; a 5 MB
# upload to the mill; the GUI thread while the vendor controller polls a silent controller.
if(TARGET tk_devices)
  tk_add_bench(devices LIBS tk_devices tk_app veltralink Qt6::Widgets)
endif()
