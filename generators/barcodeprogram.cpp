// The PostScript program that draws one barcode.
#include "barcodeprogram.h"

#include <QRegularExpression>

#include "barcodecatalogue.h"

namespace {
const QLatin1String kHeader("%!PS-Adobe-2.0 EPSF-2.0\n");
// Writes "\nBWIPP ERROR: <name> <info>\n" to standard error and quits on an error the encoder raised itself
// (its names begin with "bwipp."); any other error goes on to the interpreter's own handler.
const QLatin1String kErrorHandler("errordict begin\n"
                                  "/handleerror {\n"
                                  "$error begin\n"
                                  "errorname dup length string cvs 0 6 getinterval (bwipp.) eq {\n"
                                  "(%stderr) (w) file\n"
                                  "dup (\n"
                                  "BWIPP ERROR: ) writestring\n"
                                  "dup errorname dup length string cvs writestring\n"
                                  "dup ( ) writestring\n"
                                  "dup errorinfo dup length string cvs writestring\n"
                                  "dup (\n"
                                  ") writestring\n"
                                  "dup flushfile end quit\n"
                                  "} if\n"
                                  "end //handleerror exec\n"
                                  "} bind def\n"
                                  "end\n");
// The symbol's lower-left corner on the page, in points.
const QLatin1String kCallStart("20 10 moveto");

// Between < and > a PostScript string is read as hex digits, so a parenthesis or backslash in the
// contents cannot end the string or start an escape. It also keeps these parts plain ASCII, which
// the render thread's UTF-8 writing leaves byte for byte as they are.
QString hexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

// The name comes as "#rrggbb" and loses its first character, so white gives "ffffff"; an alpha
// value is dropped.
QString colourHex(const QColor& colour) { return colour.name(QColor::HexRgb).mid(1).toLower(); }
} // namespace

QByteArray BarcodeProgram::contentsBytes(const QString& contents)
{
    // The conversion loses characters that have no Latin-1 byte, so converting back and comparing
    // tells whether any was lost. "é" survives as the single byte E9; "€" does not and is sent as
    // EF BB BF E2 82 AC.
    const QByteArray latin1 = contents.toLatin1();
    if (QString::fromLatin1(latin1) == contents)
        return latin1;
    return QByteArray("\xEF\xBB\xBF") + contents.toUtf8();
}

QString BarcodeProgram::optionsText(const QString& options, const BarcodeColours& colours)
{
    // The colours are filled into the literal before it is joined to the options, so a "%1" typed
    // in the options stays as typed.
    return options
        + QStringLiteral(" barcolor=%1 showbackground backgroundcolor=%2 textcolor=%3")
              .arg(colourHex(colours.bars), colourHex(colours.background), colourHex(colours.text));
}

QString BarcodeProgram::assemble(const BarcodeCatalogue& catalogue, const QString& encoder, const QString& contents,
                                 const QString& options, const BarcodeColours& colours)
{
    QString program = kHeader;
    // These bodies come first because the encoder's own resource relies on them being defined.
    for (const QString& required : catalogue.requirements(encoder).split(QLatin1Char(' ')))
        program += catalogue.resourceBody(required);
    program += catalogue.resourceBody(encoder);
    // Installed before the call, so that an error raised while the symbol is drawn passes through
    // it.
    program += kErrorHandler;
    // Characters outside Latin-1 in the options become question marks.
    program += QStringLiteral("%1 <%2> <%3> /%4 /%5 findresource exec\n")
                   .arg(kCallStart, hexOf(contentsBytes(contents)), hexOf(optionsText(options, colours).toLatin1()),
                        encoder, catalogue.resourceCategory(encoder));
    // Puts out the page; not reached when the handler has quit on an encoder error.
    program += QStringLiteral("showpage\n");
    return program;
}

QString BarcodeProgram::encoderError(const QByteArray& standardError)
{
    // The name after the colon is skipped and the rest is captured across line breaks: "\nBWIPP
    // ERROR: bwipp.badData Too long\n" yields "Too long". The line break required in front is the
    // one the handler writes first.
    static const QRegularExpression pattern(QStringLiteral("[\\r\\n]+BWIPP ERROR: [^\\s]+ (.*)[\\r\\n$]+"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(standardError));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}
