// Icon font: the generated font file, its agreement with the icon names, and icons drawn from its glyphs.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMetaEnum>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QRawFont>
#include <QTextStream>

#include "appsetup.h"
#include "bounded_run.h"
#include "fluicon.h"
#include "testoutput.h"

namespace {
const char* const kFontResource = ":/resources/font/FluAwesome.ttf";

// Result of one scan by inkOf. An image without ink leaves pixels at 0, box null and onlyColor
// true, so onlyColor says something only when checked together with a pixel count.
struct Ink {
    int pixels = 0;
    QRect box;
    bool onlyColor = true;
};

// Counts the painted pixels and checks they all carry the expected colour (antialiased edges included).
Ink inkOf(const QImage& source, QColor expected)
{
    // ARGB32 is not premultiplied, so a half-transparent edge pixel still holds its full colour
    // channels and can be compared with expected directly.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++ink.pixels;
            // Uniting with a null QRect gives the other rectangle, so the first inked pixel starts
            // the box without a special case.
            ink.box |= QRect(x, y, 1, 1);
            // Colour is compared only above alpha 128, with 2 steps of slack per channel, because
            // undoing premultiplication rounds more coarsely as alpha falls. Fainter pixels still
            // count towards pixels and box.
            if (qAlpha(p) > 128
                && (qAbs(qRed(p) - expected.red()) > 2 || qAbs(qGreen(p) - expected.green()) > 2
                    || qAbs(qBlue(p) - expected.blue()) > 2))
                ink.onlyColor = false;
        }
    return ink;
}

// Renders the icon at its first available size. An icon without sizes gives a null image, for
// which inkOf reports no ink.
QImage iconImage(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.first()).toImage();
}
} // namespace

TEST(FluIconFont, ResourceFontCoversExactlyTheIconCodePoints)
{
    QFile file(QString::fromLatin1(kFontResource));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Loading the bytes directly bypasses the font database, so no fallback font can answer for a
    // missing glyph.
    QRawFont raw(file.readAll(), 25);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), QStringLiteral("FluAwesome"));
    EXPECT_EQ(raw.styleName(), QStringLiteral("Regular"));
    for (int code = FluIconType::FirstIconCode; code <= FluIconType::LastIconCode; ++code) {
        ASSERT_TRUE(raw.supportsCharacter(char32_t(code))) << std::hex << code;
        // Each icon code fits in one UTF-16 unit, so the string has one character and must map to
        // one glyph.
        const QVector<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(char16_t(code))));
        ASSERT_EQ(glyphs.size(), 1);
        // A code can be mapped and still have an empty outline, which the two checks before this
        // would accept.
        EXPECT_FALSE(raw.pathForGlyph(glyphs[0]).isEmpty()) << std::hex << code;
    }
    EXPECT_FALSE(raw.supportsCharacter(char32_t(FluIconType::FirstIconCode - 1)));
    EXPECT_FALSE(raw.supportsCharacter(char32_t(FluIconType::LastIconCode + 1)));
}

TEST(FluIconFont, NamesMatchTheGeneratorMapInOrder)
{
    QFile map(QStringLiteral(TK_SOURCE_DIR "/velumkit/tools/fluawesome_map.tsv"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList mapNames;
    QTextStream in(&map);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines and lines starting with # carry no icon. In the others the text before the
        // first tab is the name, and their order in the file matters below.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            mapNames << line.section(QLatin1Char('\t'), 0, 0);
    }
    const QMetaEnum names = QMetaEnum::fromType<FluIconType::IconName>();
    ASSERT_EQ(names.keyCount(), 178);
    EXPECT_STREQ(names.key(0), "None");
    ASSERT_EQ(mapNames.size(), 177);
    // Key 0 is None, so map row i pairs with enum key i + 1 and must have the value FirstIconCode
    // + i. Inserting a row anywhere but at the end therefore shifts the code of every later icon.
    for (int i = 0; i < mapNames.size(); ++i) {
        EXPECT_EQ(QString::fromLatin1(names.key(i + 1)), mapNames[i]);
        EXPECT_EQ(names.value(i + 1), FluIconType::FirstIconCode + i);
    }
    // The loop only checks values relative to FirstIconCode; these literals also catch a shift of
    // the whole range.
    EXPECT_EQ(names.keyToValue("WindowClose"), 0xE941);
    EXPECT_EQ(names.keyToValue("MenuIndicator"), 0xE974);
}

TEST(FluIcon, RegisteredFamilyIsUsedForGlyphs)
{
    ensureFluApplication();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("FluAwesome")));
    QFont font;
    font.setFamily(QStringLiteral("FluAwesome"));
    font.setPixelSize(25);
    // QFontInfo describes the font actually matched, so a silent substitution would show up here
    // as another family name.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("FluAwesome"));
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(FluIconType::WindowClose));
    // pixelSize() returns -1 for a font sized in points, so this also requires the application
    // font to be set in pixels.
    EXPECT_EQ(QGuiApplication::font().pixelSize(), 13);
}

TEST(FluIcon, DefaultIconIsABlackGlyphIn30By30)
{
    ensureFluApplication();
    const QIcon icon = FluIcon::getInstance()->getFluIcon(FluIconType::WindowClose);
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(30, 30)});
    const QImage image = iconImage(icon);
    const Ink ink = inkOf(image, Qt::black);
    EXPECT_TRUE(ink.onlyColor);
    EXPECT_GT(ink.pixels, 40);
    // The cross is drawn centred and at about 25 px: its ink spans well over half the box and stays inside.
    EXPECT_GT(ink.box.width(), 12);
    EXPECT_LE(ink.box.width(), 25);
    // Pixel columns 0 to 29 have their middle at 14.5. QRect::center() gives whole numbers, so 13
    // to 16 pass.
    EXPECT_NEAR(ink.box.center().x(), 14.5, 2.0);
    EXPECT_NEAR(ink.box.center().y(), 14.5, 2.0);
    saveTestImage(image, "icon_window_close.png");

    // The same glyph drawn directly with the font gives the same pixels.
    QImage reference(30, 30, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it has to be cleared before drawing and
    // comparing.
    reference.fill(Qt::transparent);
    {
        // The inner scope ends the painter before reference is read for the comparison.
        QPainter painter(&reference);
        // The comparison is exact, so the hints, pixel size and alignment here must stay in step
        // with how the icon is drawn.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        QFont font;
        font.setFamily(QStringLiteral("FluAwesome"));
        font.setPixelSize(25);
        painter.setFont(font);
        painter.drawText(reference.rect(), Qt::AlignCenter, QString(QChar(char16_t(0xE941))));
    }
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), reference.convertToFormat(QImage::Format_ARGB32));
}

TEST(FluIcon, SizesAndColours)
{
    ensureFluApplication();
    const QIcon white = FluIcon::getFluIcon(FluIconType::Settings, 16, QColor(QStringLiteral("#FFFFFF")));
    ASSERT_EQ(white.availableSizes(), QList<QSize>{QSize(16, 16)});
    const Ink whiteInk = inkOf(iconImage(white), Qt::white);
    EXPECT_TRUE(whiteInk.onlyColor);
    EXPECT_GT(whiteInk.pixels, 20);
    EXPECT_EQ(qAlpha(iconImage(white).pixel(0, 0)), 0);

    // The last two integers set the icon's box, here 40 by 24; with a single integer the box is
    // square, as in the 16 and 12 cases.
    const QIcon wide = FluIcon::getFluIcon(FluIconType::Start, 20, 40, 24, QColor(Qt::red));
    ASSERT_EQ(wide.availableSizes(), QList<QSize>{QSize(40, 24)});
    const Ink redInk = inkOf(iconImage(wide), Qt::red);
    EXPECT_TRUE(redInk.onlyColor);
    EXPECT_NEAR(redInk.box.center().x(), 19.5, 2.0);

    EXPECT_EQ(FluIcon::getFluIcon(FluIconType::Start, 12).availableSizes(), QList<QSize>{QSize(12, 12)});
    EXPECT_EQ(FluIcon::getFluIcon(FluIconType::Start, QColor(Qt::blue)).availableSizes(), QList<QSize>{QSize(30, 30)});
    EXPECT_EQ(FluIcon::getFluIcon(FluIconType::Start, 10, 8, 6).availableSizes(), QList<QSize>{QSize(8, 6)});
}

TEST(FluIcon, NoneIsFullyTransparent)
{
    ensureFluApplication();
    const Ink ink = inkOf(iconImage(FluIcon::getFluIcon(FluIconType::None)), Qt::black);
    EXPECT_EQ(ink.pixels, 0);
    // The size check rules out a null image, which would also have passed the zero-ink check.
    EXPECT_EQ(iconImage(FluIcon::getFluIcon(FluIconType::None)).size(), QSize(30, 30));
}

TEST(FluIcon, EveryGlyphRendersDistinctInk)
{
    ensureFluApplication();
    // A sheet of every icon with its name, for a person to check the artwork fits the name.
    const QMetaEnum names = QMetaEnum::fromType<FluIconType::IconName>();
    const int columns = 6, cellW = 200, cellH = 40;
    const int count = names.keyCount() - 1;
    // The row count rounds up: 177 icons in 6 columns give (177 + 5) / 6 = 30 rows, so the sheet
    // is 1200 by 1200.
    QImage sheet(columns * cellW, ((count + columns - 1) / columns) * cellH, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont label;
    label.setPixelSize(12);
    int empty = 0;
    for (int i = 0; i < count; ++i) {
        const auto name = static_cast<FluIconType::IconName>(names.value(i + 1));
        const QImage glyph = iconImage(FluIcon::getFluIcon(name, 28));
        // Failures are counted instead of asserted, so the sheet is still completed and saved when
        // some glyph has too little ink.
        if (inkOf(glyph, Qt::black).pixels < 10)
            ++empty;
        // Cells fill row by row: i = 8 lands in column 2, row 1, at (400, 40).
        const QPoint cell((i % columns) * cellW, (i / columns) * cellH);
        // The offset of 6 centres the 28 px glyph in the 40 px row. It ends at x = 32, clear of
        // the label starting at 38.
        painter.drawImage(cell + QPoint(4, 6), glyph);
        painter.setFont(label);
        painter.drawText(QRect(cell + QPoint(38, 0), QSize(cellW - 40, cellH)), Qt::AlignVCenter,
                         QStringLiteral("%1 %2").arg(names.key(i + 1)).arg(names.value(i + 1), 0, 16));
    }
    // Painting must end before the sheet is saved.
    painter.end();
    EXPECT_EQ(empty, 0);
    EXPECT_TRUE(saveTestImage(sheet, "icon_sheet.png"));
}

TEST(FluIconImages, EveryImageInThreeDensities)
{
    const char* names[] = {"spinbox_up_button2",
                           "spinbox_down_button2",
                           "spinbox_up_button_night",
                           "spinbox_down_button_night",
                           "spinbox_up_button",
                           "spinbox_down_button",
                           "project_home",
                           "tab_close"};
    for (const char* name : names) {
        // Set by the first density and used by the next two, so density 1 has to come first. A 10
        // by 10 base requires 20 by 20 and 30 by 30.
        QSize base;
        for (int density = 1; density <= 3; ++density) {
            // The x after %2 is literal text, giving names such as tab_close_2x.png.
            const QString path = QStringLiteral(":/resources/image/%1_%2x.png").arg(QLatin1String(name)).arg(density);
            const QImage image(path);
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_TRUE(image.hasAlphaChannel());
            if (density == 1)
                base = image.size();
            else
                EXPECT_EQ(image.size(), base * density) << path.toStdString();
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        }
    }
}

TEST(FluIconFont, FontconfigReadsFamilyStyleAndCharset)
{
    const QString fcQuery = QStandardPaths::findExecutable(QStringLiteral("fc-query"));
    if (fcQuery.isEmpty())
        GTEST_SKIP() << "fc-query is not installed";
    // Queries the font in the source tree, whereas the first test reads the one in the Qt
    // resources.
    const BoundedRun query =
        runBounded(fcQuery, {QStringLiteral(TK_SOURCE_DIR "/velumkit/tools/FluAwesome.ttf")}, 30000);
    ASSERT_TRUE(query.succeeded()) << "fc-query reading the icon font " << query.report();
    // The checks below match fc-query's text layout. Each charset word covers 32 code points: five
    // full words make 160, and 0001ffff adds 17, for 177.
    const QString out = query.output;
    EXPECT_TRUE(out.contains(QStringLiteral("family: \"FluAwesome\""))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("style: \"Regular\""))) << out.toStdString();
    // Page 0xE9 of the charset: 0xE900..0xE9B0 set (177 bits), nothing after.
    EXPECT_TRUE(
        out.contains(QStringLiteral("00e9: ffffffff ffffffff ffffffff ffffffff ffffffff 0001ffff 00000000 00000000")))
        << out.toStdString();
}
