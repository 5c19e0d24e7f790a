// The PostScript program of one barcode: its parts in order, the contents and options in hexadecimal, and the
// encoder's error read back from the interpreter's standard error.
#include <gtest/gtest.h>

#include "barcodecatalogue.h"
#include "barcodeprogram.h"

namespace {
// Builds a catalogue from text in memory, so these tests need no resource file. Bodies such as
// "(ean13)" are markers that the tests search for in the assembled program. The two encoders
// differ in their REQUIRES line: ean13 names the preamble and the renderer, code128 names nothing.
BarcodeCatalogue smallCatalogue()
{
    const QString text = QStringLiteral(
        "\n% --BEGIN RESOURCE preamble--\n%%BeginResource: Category uk.co.terryburton.bwipp\n(preamble)\n"
        "% --END RESOURCE preamble--\n\n"
        "% --BEGIN RENDERER renlinear--\n%%BeginResource: uk.co.terryburton.bwipp renlinear 0.0\n(renlinear)\n"
        "% --END RENDERER renlinear--\n\n"
        "% --BEGIN ENCODER ean13--\n% --REQUIRES preamble renlinear--\n% --DESC: EAN-13\n% --EXAM: 2112345678900\n"
        "% --EXOP: includetext\n% --RNDR: renlinear\n%%BeginResource: uk.co.terryburton.bwipp ean13 0.0\n(ean13)\n"
        "% --END ENCODER ean13--\n\n"
        "% --BEGIN ENCODER code128--\n% --REQUIRES --\n% --DESC: Code 128\n% --EXAM: Count01234567!\n"
        "% --EXOP: \n% --RNDR: renlinear\n%%BeginResource: uk.co.terryburton.bwipp code128 0.0\n(code128)\n"
        "% --END ENCODER code128--\n\n");
    BarcodeCatalogue catalogue;
    catalogue.build(text);
    return catalogue;
}

// Finds the line that runs the encoder by its fixed start. Without such a line the result is
// empty, and the comparison in the calling test fails.
QString callLineOf(const QString& program)
{
    const QStringList lines = program.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("20 10 moveto")))
            return line;
    }
    return QString();
}

// Two lower-case digits per byte, as the program writes them: "abc" gives 616263.
QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }
} // namespace

TEST(BarcodeProgram, PartsInOrder)
{
    const QString program = BarcodeProgram::assemble(smallCatalogue(), QStringLiteral("ean13"), QStringLiteral("abc"),
                                                     QString(), BarcodeColours());
    EXPECT_TRUE(program.startsWith(QLatin1String("%!PS-Adobe-2.0 EPSF-2.0\n")));
    const qsizetype preamble = program.indexOf(QLatin1String("(preamble)"));
    const qsizetype renderer = program.indexOf(QLatin1String("(renlinear)"));
    const qsizetype encoder = program.indexOf(QLatin1String("(ean13)"));
    const qsizetype handler = program.indexOf(QLatin1String("errordict begin\n/handleerror {\n"));
    const qsizetype call = program.indexOf(QLatin1String("20 10 moveto"));
    // indexOf gives -1 for a part that is absent, so this chain also proves that each part is
    // there: a missing preamble fails the first comparison, a later one fails against the part
    // before it.
    EXPECT_TRUE(0 < preamble && preamble < renderer && renderer < encoder && encoder < handler && handler < call);
    EXPECT_TRUE(program.endsWith(QLatin1String(" findresource exec\nshowpage\n")));
    // Counts line breaks from "errordict begin" up to the call line, so adding or removing a
    // handler line changes this number.
    EXPECT_EQ(program.mid(handler, call - handler).count(QLatin1Char('\n')), 17) << "the error handler's lines";

    // Contents abc; empty options give a space before the colour options; the category comes from the file.
    const QString colours = QStringLiteral(" barcolor=000000 showbackground backgroundcolor=ffffff textcolor=000000");
    // Contents and options stand as PostScript hexadecimal strings between angle brackets, so
    // parentheses or backslashes in them need no escaping.
    EXPECT_EQ(callLineOf(program),
              QStringLiteral("20 10 moveto <616263> <%1> /ean13 /uk.co.terryburton.bwipp "
                             "findresource exec")
                  .arg(hex(colours.toLatin1())));
}

// The encoder's resource has to follow the header line directly. Its RNDR line still names
// renlinear, but only REQUIRES decides which parts are put in front.
TEST(BarcodeProgram, AnEmptyRequirementAddsNothingBeforeTheEncoder)
{
    const QString program = BarcodeProgram::assemble(smallCatalogue(), QStringLiteral("code128"), QStringLiteral("x"),
                                                     QString(), BarcodeColours());
    EXPECT_TRUE(program.startsWith(QLatin1String("%!PS-Adobe-2.0 EPSF-2.0\n%%BeginResource: uk.co.terryburton.bwipp "
                                                 "code128")));
    EXPECT_FALSE(program.contains(QLatin1String("(preamble)")));
}

// The choice of encoding holds for the whole text: U+00E9 is the single byte E9 beside other
// Latin-1 characters, but C3 A9 as soon as a euro sign stands next to it. U+00FF is the last
// character that fits.
TEST(BarcodeProgram, ContentsBytes)
{
    struct Case {
        QString contents;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), QByteArray("abc")},
        {QString(), QByteArray()},
        // Latin-1 characters go as their single bytes, without a byte-order mark.
        {QStringLiteral("Caf\u00e9 \u00ff"), QByteArray("Caf\xe9 \xff")},
        // Anything beyond: the UTF-8 byte-order mark and the UTF-8 bytes.
        {QStringLiteral("\u4e2d\u6587"), QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87")},
        {QStringLiteral("\u00e9\u20ac"), QByteArray("\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarcodeProgram::contentsBytes(c.contents), c.bytes) << qPrintable(c.contents);

    // The same bytes have to reach the call line: U+4E2D becomes the mark efbbbf followed by
    // e4b8ad.
    const QString program = BarcodeProgram::assemble(smallCatalogue(), QStringLiteral("ean13"),
                                                     QStringLiteral("\u4e2d"), QString(), BarcodeColours());
    EXPECT_TRUE(callLineOf(program).startsWith(QLatin1String("20 10 moveto <efbbbfe4b8ad> <")));
}

TEST(BarcodeProgram, OptionsCarryTheColoursAndFallBackToLatin1)
{
    BarcodeColours colours;
    colours.bars = QColor(0x12, 0x34, 0x56);
    colours.background = QColor(0xAB, 0xCD, 0xEF);
    colours.text = QColor(Qt::red);
    // The colour words follow the user's options after one space, each colour as six lower-case
    // hexadecimal digits without a number sign.
    EXPECT_EQ(BarcodeProgram::optionsText(QStringLiteral("includetext"), colours),
              QStringLiteral("includetext barcolor=123456 showbackground backgroundcolor=abcdef textcolor=ff0000"));

    // Unlike the contents, the options never switch to UTF-8. The expected start reads 3f for the
    // question mark, 20 for the space, then "barcolor".
    const QString program = BarcodeProgram::assemble(smallCatalogue(), QStringLiteral("ean13"), QStringLiteral("1"),
                                                     QStringLiteral("\u4e2d"), BarcodeColours());
    // The option text is Latin-1: the character becomes a question mark (3f).
    EXPECT_TRUE(callLineOf(program).contains(QLatin1String("<3f20626172636f6c6f72")));
}

// The message is what follows the error's name on the "BWIPP ERROR:" line:
// "bwipp.qrcodeNoValidSymbol Data too long" gives "Data too long". Other lines are skipped, a
// carriage return at the end is dropped, and output without such a line gives an empty text.
TEST(BarcodeProgram, EncoderErrorFromStandardError)
{
    struct Case {
        QByteArray standardError;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("\nBWIPP ERROR: bwipp.ean13badCharacter EAN-13 must contain only digits\n"),
         QStringLiteral("EAN-13 must contain only digits")},
        {QByteArray("GPL Ghostscript: warning\r\nBWIPP ERROR: bwipp.qrcodeNoValidSymbol Data too long\r\n"),
         QStringLiteral("Data too long")},
        {QByteArray("Error: /undefined in --findresource--\n"), QString()},
        {QByteArray(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarcodeProgram::encoderError(c.standardError), c.expected) << c.standardError.constData();
}
