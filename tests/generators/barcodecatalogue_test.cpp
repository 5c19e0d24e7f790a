// The encoder catalogue: blocks read from a small file that shows each rule, and the shipped "barcode.ps" read
// whole (every encoder it holds is listed).
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "barcode_fixture.h"
#include "barcodecatalogue.h"

namespace {
using C = BarcodeCatalogue::Capability;

// One block of the resource format; comments are the lines between the BEGIN line and the body.
QString block(const QString& kind, const QString& name, const QString& comments, const QString& endKind = QString(),
              const QString& endName = QString())
{
    // One arg() call fills the placeholders in a single pass, so percent signs inside the inserted
    // comments are not taken for placeholders, and the doubled signs before BeginResource and
    // EndResource stay as written. An empty endKind or endName falls back to the value of the
    // BEGIN line, which closes the block properly; a different one leaves the pair unmatched.
    return QStringLiteral("% --BEGIN %1 %2--\n%3%%BeginResource: uk.co.terryburton.bwipp %2 0.0 2020040100\n"
                          "body of %2\n%%EndResource\n% --END %4 %5--\n\n")
        .arg(kind, name, comments, endKind.isEmpty() ? kind : endKind, endName.isEmpty() ? name : endName);
}

// Descriptive lines for one block. The REQUIRES value ends at two dashes, while the other values
// run to the end of their line. RNDR is fixed here, so a block without that line has to spell its
// comments out, as ean8 does below.
QString encoderComments(const QString& requires, const QString& desc, const QString& exam, const QString& exop)
{
    return QStringLiteral("% --REQUIRES %1--\n% --DESC: %2\n% --EXAM: %3\n% --EXOP: %4\n% --RNDR: renlinear\n")
        .arg(requires, desc, exam, exop);
}

// Builds the catalogue from text in memory, without a file. The order of the blocks matters, since
// the encoders are expected back in the order they are added here.
BarcodeCatalogue fixtureCatalogue()
{
    // This BEGIN line has a single word and no END line. The blocks after it must still be found.
    QString text = QStringLiteral("%!PS\n\n% --BEGIN TEMPLATE--\n\n");
    // A block with no descriptive lines at all; other blocks name it in their REQUIRES line.
    text += block(QStringLiteral("RESOURCE"), QStringLiteral("preamble"), QString());
    // Carries the same full set of descriptive lines as an encoder, so only its kind can keep it
    // out of the encoder list.
    text += block(QStringLiteral("RENDERER"), QStringLiteral("renlinear"),
                  encoderComments(QStringLiteral("preamble"), QStringLiteral("Linear renderer"), QStringLiteral("x"),
                                  QStringLiteral("includetext")));
    // Two requirements and two options, each pair separated by a space: the tests expect both
    // strings back whole, not split or shortened.
    text += block(QStringLiteral("ENCODER"), QStringLiteral("ean13"),
                  encoderComments(QStringLiteral("preamble renlinear"), QStringLiteral("EAN-13"),
                                  QStringLiteral("2112345678900"), QStringLiteral("includetext guardwhitespace")));
    // No RNDR line: its body is kept, the encoder is not offered.
    text += block(QStringLiteral("ENCODER"), QStringLiteral("ean8"),
                  QStringLiteral("% --REQUIRES preamble--\n% --DESC: EAN-8\n% --EXAM: 02345673\n"
                                 "% --EXOP: includetext\n"));
    // An END line naming another encoder: no block at all.
    text += block(QStringLiteral("ENCODER"), QStringLiteral("upca"),
                  encoderComments(QStringLiteral("preamble"), QStringLiteral("UPC-A"), QStringLiteral("416000336108"),
                                  QStringLiteral("includetext")),
                  QString(), QStringLiteral("upce"));
    // The REQUIRES and EXOP lines are present but hold no value. The encoder is still listed,
    // whereas ean8 is dropped for lacking a line: presence counts, not content.
    text += block(QStringLiteral("ENCODER"), QStringLiteral("code128"),
                  encoderComments(QString(), QStringLiteral("Code 128"), QStringLiteral("Count01234567!"), QString()));
    BarcodeCatalogue catalogue;
    catalogue.build(text);
    return catalogue;
}
} // namespace

TEST(BarcodeCatalogue, BlocksOfEveryKindAreStoredButOnlyDescribedEncodersAreListed)
{
    const BarcodeCatalogue catalogue = fixtureCatalogue();
    // File order, not alphabetical order, which would put code128 first.
    EXPECT_EQ(catalogue.encoders(), QStringList({QStringLiteral("ean13"), QStringLiteral("code128")}));

    // type() is looked up by the DESC text, while the calls below that take "ean13" are looked up
    // by encoder name.
    const BarcodeType ean13 = catalogue.type(QStringLiteral("EAN-13"));
    EXPECT_EQ(ean13.encoder, QStringLiteral("ean13"));
    EXPECT_EQ(ean13.exampleContents, QStringLiteral("2112345678900"));
    EXPECT_EQ(ean13.exampleOptions, QStringLiteral("includetext guardwhitespace"));
    EXPECT_EQ(catalogue.requirements(QStringLiteral("ean13")), QStringLiteral("preamble renlinear"));
    EXPECT_EQ(catalogue.renderer(QStringLiteral("ean13")), QStringLiteral("renlinear"));

    // The body runs from the "%%BeginResource" line up to the END line.
    EXPECT_EQ(catalogue.resourceBody(QStringLiteral("ean13")),
              QStringLiteral("%%BeginResource: uk.co.terryburton.bwipp ean13 0.0 2020040100\nbody of ean13\n"
                             "%%EndResource\n"));
    // The category is the word between "%%BeginResource:" and the resource's name.
    EXPECT_EQ(catalogue.resourceCategory(QStringLiteral("ean13")), QStringLiteral("uk.co.terryburton.bwipp"));
    EXPECT_FALSE(catalogue.resourceBody(QStringLiteral("renlinear")).isEmpty());
    // Dropping ean8 from the list must not drop its body, because another block may still require
    // it.
    EXPECT_FALSE(catalogue.resourceBody(QStringLiteral("ean8")).isEmpty());
    // The mismatched block is stored neither under the name that opened it nor under the one that
    // closed it.
    EXPECT_TRUE(catalogue.resourceBody(QStringLiteral("upca")).isEmpty());
    EXPECT_TRUE(catalogue.resourceBody(QStringLiteral("upce")).isEmpty());

    // A renderer with descriptive lines, an encoder missing one and a block without its END are not offered.
    for (const char* missing : {"Linear renderer", "EAN-8", "UPC-A", "ISBN"}) {
        // ISBN stands nowhere in the fixture, so an unknown description must give the same empty
        // type as the blocks that were left out.
        const BarcodeType none = catalogue.type(QLatin1String(missing));
        EXPECT_TRUE(none.encoder.isEmpty() && none.exampleContents.isEmpty() && none.exampleOptions.isEmpty())
            << missing;
    }
    // An empty REQUIRES line is an empty requirement.
    EXPECT_EQ(catalogue.requirements(QStringLiteral("code128")), QString());
}

TEST(BarcodeCatalogue, ReadableTextFollowsTheExampleOptionsAndTheFixedSetsTheTables)
{
    const BarcodeCatalogue catalogue = fixtureCatalogue();
    struct Case {
        const char* encoder;
        C capability;
        bool expected;
    };
    // code39 and code93 have no block in the fixture and are still expected to have capabilities,
    // so those answers cannot depend on the text that was read.
    const Case cases[] = {
        {"ean13", C::ReadableText, true},    // its example has includetext
        {"code128", C::ReadableText, false}, // listed, no includetext: an explicit false
        {"ean8", C::ReadableText, false},    // not listed at all
        {"ean13", C::GuardWhitespace, true},   {"code128", C::GuardWhitespace, false},
        {"code39", C::CheckDigit, true},       {"ean13", C::CheckDigit, false},
        {"code128", C::Parse, true},           {"code93", C::Parse, false},
        {"code93", C::ParseFunctions, true},   {"pdf417", C::ParseFunctions, false},
        {"ean13", C::CheckDigitInText, false}, {"code39", C::CheckDigitInText, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue.can(QLatin1String(c.encoder), c.capability), c.expected) << c.encoder;
}

TEST(BarcodeCatalogue, VersionAndErrorCorrectionChoices)
{
    // The fixture has no block for datamatrix, qrcode or the other matrix symbols below; their
    // choices must be there regardless of what was read.
    const BarcodeCatalogue catalogue = fixtureCatalogue();
    const QStringList matrix = catalogue.versionChoices(QStringLiteral("datamatrix"));
    // Stops the test on a wrong size, before first() and at(23) index into the list. The 30 sizes
    // are 24 square ones at indexes 0 to 23, then the 6 rectangular ones that mid(24) returns.
    ASSERT_EQ(matrix.size(), 30);
    EXPECT_EQ(matrix.first(), QStringLiteral("10x10"));
    EXPECT_EQ(matrix.at(23), QStringLiteral("144x144"));
    EXPECT_EQ(matrix.mid(24),
              QStringList({QStringLiteral("8x18"), QStringLiteral("8x32"), QStringLiteral("12x26"),
                           QStringLiteral("12x36"), QStringLiteral("16x36"), QStringLiteral("16x48")}));

    // Present and empty: one empty choice, unlike an encoder without the option.
    for (const char* encoder :
         {"datamatrix", "gs1datamatrix", "gs1dldatamatrix", "hibcdatamatrix", "micropdf417", "hibcmicropdf417"}) {
        EXPECT_TRUE(catalogue.hasEccChoices(QLatin1String(encoder))) << encoder;
        EXPECT_EQ(catalogue.eccChoices(QLatin1String(encoder)), QStringList({QString()})) << encoder;
    }
    EXPECT_FALSE(catalogue.hasEccChoices(QStringLiteral("ean13")));

    // Versions and error correction are independent: ultracode offers the second without the
    // first.
    EXPECT_FALSE(catalogue.hasVersionChoices(QStringLiteral("ultracode")));
    EXPECT_EQ(catalogue.eccChoices(QStringLiteral("ultracode")).join(QLatin1Char(',')),
              QStringLiteral("EC0,EC1,EC2,EC3,EC4,EC5"));

    // The ecc field holds the expected choices joined by commas. An empty string there would fit
    // both an empty list and a list with one empty choice, so hasEccChoices() above is what tells
    // them apart for micropdf417.
    struct Case {
        const char* encoder;
        int versions;
        const char* first;
        const char* last;
        const char* key;
        const char* ecc;
    };
    // The key is the option name that goes with the version choice, and it varies by symbol:
    // version, layers or columns.
    const Case cases[] = {
        {"qrcode", 40, "1", "40", "version", "L,Q,M,H"},
        {"hibcqrcode", 40, "1", "40", "version", "L,Q,M,H"},
        {"microqrcode", 4, "M1", "M4", "version", "L,Q,M,H"},
        {"azteccode", 32, "1", "32", "layers", "5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,85,90,95"},
        {"azteccodecompact", 4, "1", "4", "layers", "5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,85,90,95"},
        {"pdf417compact", 30, "1", "30", "columns", "1,2,3,4,5"},
        {"micropdf417", 34, "1x11", "4x44", "version", ""},
        {"hanxin", 84, "1", "84", "version", "L1,L2,L3,L4"},
    };
    for (const Case& c : cases) {
        const QString encoder = QLatin1String(c.encoder);
        const QStringList versions = catalogue.versionChoices(encoder);
        // A wrong count ends the whole test, so first() and last() are not called on an empty
        // list; the rows after it are then not checked.
        ASSERT_EQ(versions.size(), c.versions) << c.encoder;
        EXPECT_EQ(versions.first(), QLatin1String(c.first)) << c.encoder;
        EXPECT_EQ(versions.last(), QLatin1String(c.last)) << c.encoder;
        EXPECT_EQ(catalogue.versionKey(encoder), QLatin1String(c.key)) << c.encoder;
        EXPECT_EQ(catalogue.eccChoices(encoder).join(QLatin1Char(',')), QLatin1String(c.ecc)) << c.encoder;
    }
    EXPECT_EQ(catalogue.versionLabel(QStringLiteral("pdf417")), QStringLiteral("Columns"));
    // An empty label does not mean there are no versions: qrcode has 40 of them and the key
    // "version".
    EXPECT_EQ(catalogue.versionLabel(QStringLiteral("qrcode")), QString());
}

TEST(BarcodeCatalogue, FamiliesInOrder)
{
    const BarcodeCatalogue catalogue = fixtureCatalogue();
    const QStringList titles = catalogue.familyTitles();
    ASSERT_EQ(titles.size(), 9);
    EXPECT_EQ(titles.first(), QStringLiteral("Point of Sale"));
    EXPECT_EQ(titles.last(), QStringLiteral("GS1 Composite symbols"));
    // The family names EAN-8, UPC-A and others that this catalogue does not offer, so family lists
    // are not filtered by the blocks read.
    EXPECT_EQ(
        catalogue.family(QStringLiteral("Point of Sale")),
        QStringList({QStringLiteral("EAN-13"), QStringLiteral("EAN-8"), QStringLiteral("UPC-A"),
                     QStringLiteral("UPC-E"), QStringLiteral("ISBN"), QStringLiteral("ISMN"), QStringLiteral("ISSN")}));
    EXPECT_EQ(catalogue.family(QStringLiteral("Less-used symbols")).size(), 17);
    // A title that is not among the families gives an empty list.
    EXPECT_TRUE(catalogue.family(QStringLiteral("Select a barcode family")).isEmpty());
}

TEST(BarcodeCatalogue, CrLfFilesAndAMissingFile)
{
    BarcodeCatalogue catalogue;
    QString text = block(QStringLiteral("ENCODER"), QStringLiteral("ean13"),
                         encoderComments(QStringLiteral("preamble"), QStringLiteral("EAN-13"),
                                         QStringLiteral("2112345678900"), QStringLiteral("includetext")));
    // Converts each line ending, including those inside the body and after the END line.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    catalogue.build(QStringLiteral("\r\n") + text);
    EXPECT_EQ(catalogue.type(QStringLiteral("EAN-13")).encoder, QStringLiteral("ean13"));
    // EXOP runs to the end of its line, so a carriage return left behind would show here as
    // "includetext\r".
    EXPECT_EQ(catalogue.type(QStringLiteral("EAN-13")).exampleOptions, QStringLiteral("includetext"));

    // Uses the catalogue filled just above: a failed load() must also clear what was there, as the
    // next two checks show.
    EXPECT_FALSE(catalogue.load(QStringLiteral("/nonexistent/barcode.ps")));
    EXPECT_TRUE(catalogue.isEmpty());
    EXPECT_TRUE(catalogue.type(QStringLiteral("EAN-13")).encoder.isEmpty());
}

TEST(BarcodeCatalogue, TheShippedFileListsEveryEncoderItHolds)
{
    QFile file(shippedBarcodeFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build copies barcode.ps into its data folder";
    const QString text = QString::fromUtf8(file.readAll());
    // Counts the BEGIN lines straight from the text, separately from the catalogue's own reading.
    // The multiline option lets ^ and $ match at each line instead of just at the ends of the
    // file.
    const qsizetype encoderBlocks = text.count(
        QRegularExpression(QStringLiteral("^% --BEGIN ENCODER [\\w-]+--$"), QRegularExpression::MultilineOption));

    BarcodeCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(shippedBarcodeFile()));
    // An encoder block that was dropped for a missing line or a mismatched END would make the left
    // side smaller.
    EXPECT_EQ(catalogue.encoders().size(), encoderBlocks);
    // Without a lower bound, a file in which neither side finds an encoder would pass the
    // comparison above as 0 equals 0.
    EXPECT_GE(encoderBlocks, 100);
    EXPECT_TRUE(catalogue.encoders().contains(QStringLiteral("ean13")));
    EXPECT_EQ(catalogue.type(QStringLiteral("EAN-13")).encoder, QStringLiteral("ean13"));

    // Every description the families offer resolves, but the two symbologies this edition of the file lacks.
    const QStringList lacking = {QStringLiteral("GS1 Digital Link QR Code"),
                                 QStringLiteral("GS1 Digital Link Data Matrix")};
    for (const QString& title : catalogue.familyTitles()) {
        for (const QString& description : catalogue.family(title)) {
            // Families hold descriptions, so each one goes through type() to find its encoder; an
            // empty encoder means nothing in the file carries that description.
            const BarcodeType type = catalogue.type(description);
            if (lacking.contains(description))
                EXPECT_TRUE(type.encoder.isEmpty()) << qPrintable(description);
            else
                EXPECT_FALSE(type.encoder.isEmpty()) << qPrintable(description);
        }
    }
    // Each name an encoder requires must have a stored body, whatever kind of block it comes from.
    // Skipping empty parts matters for an encoder with an empty requirement, which would otherwise
    // yield one empty name to look up.
    for (const QString& encoder : catalogue.encoders()) {
        for (const QString& required : catalogue.requirements(encoder).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_FALSE(catalogue.resourceBody(required).isEmpty()) << qPrintable(encoder + " needs " + required);
    }
}
