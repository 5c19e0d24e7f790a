# The widget library suite: offscreen widgets, painting checks and PNGs for a person to look at.
find_package(Qt6 REQUIRED COMPONENTS Test)
# The window-manager tests ask the X server where the windows are.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
tk_add_test_suite(velumkit QT LIBS Velumkit Qt6::Test PkgConfig::XCB)
