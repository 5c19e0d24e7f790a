// The barcode resource file the build ships, and how long one Ghostscript render may take in a test.
#pragma once

#include <QString>

inline QString shippedBarcodeFile() { return QStringLiteral(TK_BUILD_DATA_DIR "/files/barcode.ps"); }

constexpr int kBarcodeRenderTimeoutMs = 30000;
