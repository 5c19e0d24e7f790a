# The machines without a main window: a 5 MB upload to the mill over a socat pseudo-terminal pair, and the GUI
# thread while the vendor controller polls a controller that has gone silent.
if(TARGET tk_devices)
  tk_add_bench(devices LIBS tk_devices veltralink Qt6::SerialPort)
endif()
