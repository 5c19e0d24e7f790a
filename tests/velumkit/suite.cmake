# The widget library suite: offscreen widgets, painting checks and PNGs for a person to look at.
find_package(Qt6 REQUIRED COMPONENTS Test)
tk_add_test_suite(velumkit QT LIBS Velumkit Qt6::Test)
