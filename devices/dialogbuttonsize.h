// The size of the Ok and Cancel buttons every device dialog shows, in logical pixels, so that they line up alike.
#pragma once

inline constexpr int kDialogButtonWidth = 80;
inline constexpr int kDialogButtonHeight = 32;
