// The encoders of a barcode resource file and the fixed tables of the barcode dialog.
#include "barcodecatalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace {
// Turns the text of a barcode resource file into lookup tables keyed by encoder name, and adds
// fixed tables of choices, capabilities and families. load() resets the object and passes the text
// to build(), which cuts it into blocks and gives each complete one to addBlock(). The encoder
// list, descriptions and examples must be complete before build() derives the types and the
// readable-text flags from them. The query methods at the end only read these tables.
const QLatin1String kBeginPrefix("% --BEGIN ");
const QLatin1String kEndPrefix("% --END ");
const QLatin1String kLineSuffix("--");
const QLatin1String kBodyStart("%%BeginResource");
const QLatin1String kEncoderKind("ENCODER");

bool isBlockKind(QStringView kind)
{
    return kind == QLatin1String("RESOURCE") || kind == QLatin1String("RENDERER") || kind == kEncoderKind;
}

// Resource names are words with hyphens.
bool isResourceName(QStringView name)
{
    // A marker such as "% --BEGIN ENCODER --" splits into a kind and an empty name; this check
    // turns it down.
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// "% --BEGIN KIND name--" or "% --END KIND name--" split into kind and name; false for any other line.
bool splitMarker(QStringView line, QLatin1String prefix, QStringView* kind, QStringView* name)
{
    if (!line.startsWith(prefix) || !line.endsWith(kLineSuffix))
        return false;
    // "% --BEGIN ENCODER qrcode--" has 26 characters: less 10 of prefix and 2 of suffix, the 14 of
    // "ENCODER qrcode" remain. The prefix ends in a space and the suffix holds none, so they
    // cannot overlap and the length is never negative.
    const QStringView inner = line.mid(prefix.size(), line.size() - prefix.size() - kLineSuffix.size());
    const qsizetype space = inner.indexOf(QLatin1Char(' '));
    if (space < 0)
        return false;
    *kind = inner.left(space);
    *name = inner.mid(space + 1);
    // Both outputs are already written here, even when the result is false, so callers may use
    // them only after true. A second space ends up in the name and makes it invalid.
    return isBlockKind(*kind) && isResourceName(*name);
}

// The five descriptive lines of an encoder, in this order; only the comment lines of one block are searched.
const QRegularExpression& metadataPattern()
{
    // The dot stops at line breaks, so each group stays within its line. Blank lines between the
    // five are accepted, but any other line between them, or another order, makes the match fail.
    static const QRegularExpression pattern(QStringLiteral("% --REQUIRES (.*)--[\\r\\n]+% --DESC:(.*)[\\r\\n]+"
                                                           "% --EXAM:(.*)[\\r\\n]+% --EXOP:(.*)[\\r\\n]+"
                                                           "% --RNDR:(.*)[\\r\\n]+"));
    return pattern;
}

QString integersUpTo(int last)
{
    // For 3 the result is "1,2,3"; below 1 it is an empty string.
    QStringList values;
    for (int i = 1; i <= last; ++i)
        values << QString::number(i);
    return values.join(QLatin1Char(','));
}

// Which encoders take each option check box beyond the readable text, which the examples decide.
const char* const kGuardWhitespace[] = {"ean13", "ean8", "isbn", "ismn", "issn", "ean13composite", "ean8composite"};
const char* const kCheckDigit[] = {"bc412",      "channelcode",     "code11",    "code2of5",
                                   "coop2of5",   "datalogic2of5",   "iata2of5",  "industrial2of5",
                                   "matrix2of5", "code39",          "code39ext", "code93",
                                   "code93ext",  "interleaved2of5", "msi",       "rationalizedCodabar"};
const char* const kParse[] = {
    "azteccode",   "azteccodecompact", "codablockf", "hibccodablockf", "code128",       "hibccode128",    "code16k",
    "code39ext",   "code49",           "code93ext",  "codeone",        "datamatrix",    "hibcdatamatrix", "maxicode",
    "micropdf417", "hibcmicropdf417",  "pdf417",     "hibcpdf417",     "pdf417compact", "posicode",       "qrcode",
    "hibcqrcode",  "microqrcode",      "telepen",    "hanxin",         "dotcode",       "ultracode"};
const char* const kParseFunctions[] = {"codablockf", "code128",  "code16k", "code49",      "code93",  "codeone",
                                       "datamatrix", "posicode", "qrcode",  "microqrcode", "dotcode", "ultracode"};

struct Family {
    // The untranslated text. The context "DlgBarcode" in the table must be the one fillFamilies()
    // translates with, or no translation is found.
    const char* title;
    QList<const char*> descriptions;
};

// The descriptions must read exactly as the resource file's DESC lines.
const Family kFamilies[] = {
    {QT_TRANSLATE_NOOP("DlgBarcode", "Point of Sale"), {"EAN-13", "EAN-8", "UPC-A", "UPC-E", "ISBN", "ISMN", "ISSN"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "Supply Chain"),
     {"GS1-14", "GS1 Data Matrix", "GS1 QR Code", "GS1-128", "ITF-14", "SSCC-18", "GS1 Digital Link QR Code",
      "GS1 Digital Link Data Matrix"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "Two-dimensional symbols"),
     {"QR Code", "Micro QR Code", "Data Matrix", "Aztec Code", "Compact Aztec Code", "Aztec Runes", "PDF417",
      "Compact PDF417", "MicroPDF417", "Han Xin Code", "DotCode", "Ultracode"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "One-dimensional symbols"),
     {"Code 128", "Code 39", "Code 39 Extended", "Code 93", "Code 93 Extended", "Interleaved 2 of 5 (ITF)"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "GS1 DataBar family"),
     {"GS1 DataBar Omnidirectional", "GS1 DataBar Stacked Omnidirectional", "GS1 DataBar Expanded",
      "GS1 DataBar Expanded Stacked", "GS1 DataBar Truncated", "GS1 DataBar Stacked", "GS1 DataBar Limited",
      "GS1 North American Coupon"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "Postal symbols"),
     {"AusPost 4 State Customer Code", "Deutsche Post Identcode", "Deutsche Post Leitcode",
      "Japan Post 4 State Customer Code", "Royal Dutch TPG Post KIX", "Royal Mail 4 State Customer Code",
      "USPS Intelligent Mail", "USPS PLANET", "USPS POSTNET"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "Pharmaceutical symbols"),
     {"Italian Pharmacode", "Pharmaceutical Binary Code", "Two-track Pharmacode", "Pharmazentralnummer (PZN)",
      "HIBC Codablock F", "HIBC Code 128", "HIBC Code 39", "HIBC Data Matrix", "HIBC MicroPDF417", "HIBC PDF417",
      "HIBC QR Code"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "Less-used symbols"),
     {"Code 11", "Codabar", "Code 25", "COOP 2 of 5", "Datalogic 2 of 5", "IATA 2 of 5", "Industrial 2 of 5",
      "Matrix 2 of 5", "MSI Modified Plessey", "Plessey UK", "PosiCode", "Telepen", "Telepen Numeric", "Code 16K",
      "Codablock F", "Code 49", "Code One"}},
    {QT_TRANSLATE_NOOP("DlgBarcode", "GS1 Composite symbols"),
     {"EAN-13 Composite", "EAN-8 Composite", "UPC-A Composite", "UPC-E Composite",
      "GS1 DataBar Omnidirectional Composite", "GS1 DataBar Stacked Omnidirectional Composite",
      "GS1 DataBar Expanded Composite", "GS1 DataBar Expanded Stacked Composite", "GS1 DataBar Truncated Composite",
      "GS1 DataBar Stacked Composite", "GS1 DataBar Limited Composite", "GS1-128 Composite"}},
};
} // namespace

bool BarcodeCatalogue::load(const QString& path)
{
    *this = BarcodeCatalogue();
    QFile file(path);
    // The reset has already run, so a file that cannot be opened leaves an empty catalogue, not
    // the previous one.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // True means only that the file was opened: a text without blocks still fills the fixed tables
    // and lists no encoders.
    build(QString::fromUtf8(file.readAll()));
    return true;
}

void BarcodeCatalogue::build(const QString& text)
{
    // One pass over the lines: a block opens at its BEGIN line, its body at the first "%%BeginResource" line,
    // and it closes at the END line that repeats its kind and name. A block that meets another BEGIN first is
    // dropped, and so is an END line naming something else.
    QStringView openKind;
    // Both names are views into text, not copies, so they stay valid from the BEGIN line to the
    // END line only because text is not changed in between.
    QStringView openName;
    // These two offsets are the parser's state: both -1 means no open block, only commentsStart
    // set means its comment lines, both set means its body.
    qsizetype commentsStart = -1;
    qsizetype bodyStart = -1;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        // Without a final line break, next becomes the text's size and the loop ends after this
        // line.
        const qsizetype next = lineEnd < 0 ? text.size() : lineEnd + 1;
        if (lineEnd < 0)
            lineEnd = text.size();
        QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        // With CRLF line ends the "--" suffix would not be found otherwise. Only the view is
        // shortened; the stored comments and body keep their carriage returns.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

        QStringView kind;
        QStringView name;
        if (splitMarker(line, kBeginPrefix, &kind, &name)) {
            openKind = kind;
            openName = name;
            commentsStart = next;
            bodyStart = -1;
        } else if (commentsStart >= 0 && bodyStart < 0 && line.startsWith(kBodyStart)) {
            // The body begins with this line, not after it, because resourceCategory() reads the
            // category from the body's first line.
            bodyStart = lineStart;
        } else if (bodyStart >= 0 && splitMarker(line, kEndPrefix, &kind, &name) && kind == openKind
                   && name == openName) {
            // The END line must itself end in a line break.
            if (lineEnd < text.size()) {
                // With commentsStart 22, bodyStart 122 and the END line at 622, the comments are
                // the 100 characters from 22 and the body the 500 from 122; both marker lines stay
                // out.
                addBlock(kind.toString(), name.toString(), text.mid(commentsStart, bodyStart - commentsStart),
                         text.mid(bodyStart, lineStart - bodyStart));
            }
            // openKind and openName may keep their old values: they are compared only while a body
            // is open, which takes a new BEGIN line.
            commentsStart = -1;
            bodyStart = -1;
        }
        lineStart = next;
    }

    // Types are keyed by description, the same texts kFamilies lists. If two encoders share a
    // description, the later one in the list wins.
    for (const QString& encoder : std::as_const(encoderList))
        types[descriptions.value(encoder)] =
            BarcodeType(encoder, exampleContents.value(encoder), exampleOptions.value(encoder));
    fillChoiceTables();
    fillCapabilities();
    fillFamilies();
}

void BarcodeCatalogue::addBlock(const QString& kind, const QString& name, const QString& comments, const QString& body)
{
    // All block kinds share this table under the bare name, so a later block replaces an earlier
    // one of the same name even if its kind differs.
    bodies.insert(name, body);
    if (kind != kEncoderKind)
        return;
    const QRegularExpressionMatch match = metadataPattern().match(comments);
    // An encoder without its five descriptive lines keeps its body but is not listed and gets no
    // type.
    if (!match.hasMatch())
        return;
    requirementTexts.insert(name, match.captured(1).trimmed());
    // Trimming turns " QR Code" from "% --DESC: QR Code" into "QR Code", the exact form kFamilies
    // needs, and drops any carriage return.
    descriptions.insert(name, match.captured(2).trimmed());
    exampleContents.insert(name, match.captured(3).trimmed());
    exampleOptions.insert(name, match.captured(4).trimmed());
    renderers.insert(name, match.captured(5).trimmed());
    // A later block of the same name replaces the earlier body; it is listed once.
    if (!encoderList.contains(name))
        encoderList.append(name);
}

void BarcodeCatalogue::fillChoiceTables()
{
    const QString qrVersions = integersUpTo(40);
    const QString qrLevels = QStringLiteral("L,Q,M,H");
    for (const char* qr : {"qrcode", "gs1qrcode", "gs1dlqrcode", "hibcqrcode"}) {
        versionChoiceTexts.insert(QLatin1String(qr), qrVersions);
        eccChoiceTexts.insert(QLatin1String(qr), qrLevels);
    }
    versionChoiceTexts.insert(QStringLiteral("microqrcode"), QStringLiteral("M1,M2,M3,M4"));
    eccChoiceTexts.insert(QStringLiteral("microqrcode"), qrLevels);

    // Square sizes first, then the rectangular ones; the level is fixed by the size, so the list is empty.
    const QString matrixSizes = QStringLiteral("10x10,12x12,14x14,16x16,18x18,20x20,22x22,24x24,26x26,32x32,36x36,"
                                               "40x40,44x44,48x48,52x52,64x64,72x72,80x80,88x88,96x96,104x104,"
                                               "120x120,132x132,144x144,8x18,8x32,12x26,12x36,16x36,16x48");
    for (const char* matrix : {"datamatrix", "gs1datamatrix", "gs1dldatamatrix", "hibcdatamatrix"}) {
        versionChoiceTexts.insert(QLatin1String(matrix), matrixSizes);
        eccChoiceTexts.insert(QLatin1String(matrix), QString());
    }

    // The label is also the source of the key: versionKey() lowers it to "layers", so a change of
    // wording here changes the key as well.
    const QString layers = QStringLiteral("Layers");
    const QString aztecLevels = QStringLiteral("5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,85,90,95");
    versionChoiceTexts.insert(QStringLiteral("azteccode"), integersUpTo(32));
    versionLabels.insert(QStringLiteral("azteccode"), layers);
    eccChoiceTexts.insert(QStringLiteral("azteccode"), aztecLevels);
    versionChoiceTexts.insert(QStringLiteral("azteccodecompact"), QStringLiteral("1,2,3,4"));
    versionLabels.insert(QStringLiteral("azteccodecompact"), layers);
    eccChoiceTexts.insert(QStringLiteral("azteccodecompact"), aztecLevels);

    const QString pdfColumns = integersUpTo(30);
    for (const char* pdf : {"pdf417", "pdf417compact", "hibcpdf417"}) {
        versionChoiceTexts.insert(QLatin1String(pdf), pdfColumns);
        versionLabels.insert(QLatin1String(pdf), QStringLiteral("Columns"));
        eccChoiceTexts.insert(QLatin1String(pdf), QStringLiteral("1,2,3,4,5"));
    }

    const QString microPdfSizes =
        QStringLiteral("1x11,1x14,1x17,1x20,1x24,1x28,2x8,2x11,2x14,2x17,2x20,2x23,2x26,3x6,3x8,3x10,3x12,3x15,3x20,"
                       "3x26,3x32,3x38,3x44,4x4,4x6,4x8,4x10,4x12,4x15,4x20,4x26,4x32,4x38,4x44");
    for (const char* micro : {"micropdf417", "hibcmicropdf417"}) {
        versionChoiceTexts.insert(QLatin1String(micro), microPdfSizes);
        eccChoiceTexts.insert(QLatin1String(micro), QString());
    }

    versionChoiceTexts.insert(QStringLiteral("hanxin"), integersUpTo(84));
    eccChoiceTexts.insert(QStringLiteral("hanxin"), QStringLiteral("L1,L2,L3,L4"));
    // Only a level list is entered for this encoder; it has no entry among the version choices.
    eccChoiceTexts.insert(QStringLiteral("ultracode"), QStringLiteral("EC0,EC1,EC2,EC3,EC4,EC5"));
}

void BarcodeCatalogue::fillCapabilities()
{
    auto& readable = capabilities[static_cast<int>(Capability::ReadableText)];
    // Each listed encoder gets an entry, true or false. Example options "includetext
    // guardwhitespace" give true, "eclevel=M" gives false.
    for (const QString& encoder : std::as_const(encoderList))
        readable.insert(encoder, exampleOptions.value(encoder).contains(QLatin1String("includetext")));
    // Sets the flags by name without looking at encoderList, so can() may return true for an
    // encoder the loaded file does not hold.
    auto fill = [this](Capability capability, const auto& members) {
        for (const char* member : members)
            capabilities[static_cast<int>(capability)].insert(QLatin1String(member), true);
    };
    fill(Capability::GuardWhitespace, kGuardWhitespace);
    fill(Capability::CheckDigit, kCheckDigit);
    fill(Capability::Parse, kParse);
    fill(Capability::ParseFunctions, kParseFunctions);
}

void BarcodeCatalogue::fillFamilies()
{
    for (const Family& f : kFamilies) {
        // Translated once, while the catalogue is built: after a change of language the titles
        // stay as they are until the next load.
        const QString title = QCoreApplication::translate("DlgBarcode", f.title);
        QStringList descriptionList;
        // The descriptions are taken whole, whether or not the file holds their encoders, so one
        // of them may have no entry in types.
        for (const char* d : f.descriptions)
            descriptionList << QLatin1String(d);
        // Titles are appended in the order of kFamilies. A second build() without the reset in
        // load() would list each family twice.
        titles << title;
        families.insert(title, descriptionList);
    }
}

QString BarcodeCatalogue::resourceCategory(const QString& encoder) const
{
    // "%%BeginResource: <category> <name> <version> ..."
    const QString body = bodies.value(encoder);
    const qsizetype lineEnd = body.indexOf(QLatin1Char('\n'));
    // From "%%BeginResource: Generator qrcode 1.0" this leaves ": Generator qrcode 1.0"; the colon
    // is dropped next and "Generator" is the first word. An unknown encoder has an empty body and
    // so gives an empty category.
    const QString first = body.left(lineEnd < 0 ? body.size() : lineEnd).mid(kBodyStart.size());
    const QStringList words =
        first.mid(first.startsWith(QLatin1Char(':')) ? 1 : 0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Trimming matters when the category is the last word of a CRLF line, where the carriage
    // return would stick to it.
    return words.isEmpty() ? QString() : words.first().trimmed();
}

QStringList BarcodeCatalogue::versionChoices(const QString& encoder) const
{
    // Splitting an empty or missing text would give a list with one empty string, so only encoders
    // that pass the check are split.
    return hasVersionChoices(encoder) ? versionChoiceTexts.value(encoder).split(QLatin1Char(',')) : QStringList();
}

QString BarcodeCatalogue::versionKey(const QString& encoder) const
{
    // "azteccode" gives "layers" and "pdf417" gives "columns"; without a label the answer is
    // "version", even for an unknown encoder.
    return versionLabels.contains(encoder) ? versionLabels.value(encoder).toLower() : QStringLiteral("version");
}

QStringList BarcodeCatalogue::eccChoices(const QString& encoder) const
{
    return hasEccChoices(encoder) ? eccChoiceTexts.value(encoder).split(QLatin1Char(',')) : QStringList();
}

bool BarcodeCatalogue::can(const QString& encoder, Capability capability) const
{
    // The default covers names that were never entered, so an unknown encoder can do nothing.
    return capabilities[static_cast<int>(capability)].value(encoder, false);
}
