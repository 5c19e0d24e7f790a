// One symbology as the barcode dialog offers it: its encoder and the example the resource file gives.
#pragma once

#include <QString>

struct BarcodeType {
    BarcodeType() = default;
    BarcodeType(const QString& encoder, const QString& exampleContents, const QString& exampleOptions)
        : encoder(encoder), exampleContents(exampleContents), exampleOptions(exampleOptions)
    {}

    // Empty for a description no encoder of the file has.
    QString encoder;
    QString exampleContents;
    QString exampleOptions;
};
