// The PostScript program that draws one barcode: the encoder's resources, an error handler that reports the
// encoder's own errors on standard error, and the call with the contents and options in hexadecimal.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class BarcodeCatalogue;

struct BarcodeColours {
    QColor bars = Qt::black;
    QColor background = Qt::white;
    QColor text = Qt::black;
};

namespace BarcodeProgram {
// The contents as the encoder reads them: Latin-1 when every character has a Latin-1 byte, else a UTF-8
// byte-order mark and the UTF-8 bytes.
QByteArray contentsBytes(const QString& contents);
// The options followed by the colour options.
QString optionsText(const QString& options, const BarcodeColours& colours);
// The whole program; an encoder the catalogue lacks gives a program that fails to render.
QString assemble(const BarcodeCatalogue& catalogue, const QString& encoder, const QString& contents,
                 const QString& options, const BarcodeColours& colours);
// The encoder's error information from the interpreter's standard error; empty when it wrote none.
QString encoderError(const QByteArray& standardError);
} // namespace BarcodeProgram
