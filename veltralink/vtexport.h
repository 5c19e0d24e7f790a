// Symbol visibility of the link library: only what carries VT_API leaves the shared object.
#pragma once

#define VT_API __attribute__((visibility("default")))
