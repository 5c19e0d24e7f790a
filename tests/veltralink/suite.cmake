# Controller link library tests: wire bytes, job files, FTDI through a recording driver, serial over socat, UDP on loopback.
tk_add_test_suite(veltralink LIBS veltralink)
# The library file whose exported symbols a test reads.
target_compile_definitions(test_veltralink PRIVATE TK_VELTRALINK_LIBRARY="$<TARGET_FILE:veltralink>")
