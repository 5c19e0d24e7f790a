find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(velumkit QT LIBS Velumkit Qt6::Test)
