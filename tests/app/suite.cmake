# What the pages share: the alert dialog and the devices' settings and modes as plain values.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(app QT LIBS tk_app Qt6::Test)
