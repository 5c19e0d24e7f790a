# The machines suite: the GRBL controllers against a scripted GRBL peer over a socat pseudo-terminal pair, the
# device, the read-out feed, and the connect dialog, the console and the jog pad against stand-ins of the main
# window in its machine roles.
find_package(Qt6 REQUIRED COMPONENTS Test)
# The drawing's stand-ins (a facade tab) stand on view/, which the machines themselves never see.
tk_add_test_suite(devices QT LIBS tk_devices tk_app tk_view Qt6::Test Qt6::SerialPort)
if(TARGET test_devices)
  target_compile_definitions(test_devices PRIVATE TK_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/Resources/data")
endif()
