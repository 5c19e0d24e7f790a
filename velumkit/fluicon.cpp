// Icons drawn from one glyph of the FluAwesome icon font.
#include "fluicon.h"

#include <QFont>
#include <QMutex>
#include <QPainter>
#include <QPixmap>

namespace {
// Turns an icon code into a QIcon by drawing that one character, centred, on a transparent pixmap.
// The getFluIcon() overloads only fill in sizes and an optional colour, and all of them end in
// drawIcon(). They are static and share no state, so drawing does not need the object
// getInstance() hands out.
const char* const kIconFontFamily = "FluAwesome";
constexpr int kDefaultIconSize = 30;
constexpr int kDefaultGlyphPixelSize = 25;

// drawIcon() uses the enum value itself as the character code, so an enum that shifted against the
// font would draw wrong glyphs; these checks stop the build instead.
static_assert(FluIconType::Connect == 0xE900, "first glyph");
static_assert(FluIconType::WindowNormal == 0xE93E && FluIconType::WindowClose == 0xE941, "window glyphs");
static_assert(FluIconType::ProjectAdd == 0xE973 && FluIconType::MenuIndicator == 0xE974, "project glyphs");
static_assert(FluIconType::RightArrow == FluIconType::LastIconCode, "last glyph");

} // namespace

FluIcon* FluIcon::getInstance()
{
    // Function-level statics: built on first use, thread-safely; the instance is never deleted.
    static QMutex mutex;
    static FluIcon* instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new FluIcon();
    return instance;
}

QString FluIcon::fontFamily() { return QString::fromLatin1(kIconFontFamily); }

QIcon FluIcon::getFluIcon(FluIconType::IconName name)
{
    return drawIcon(name, kDefaultGlyphPixelSize, kDefaultIconSize, kDefaultIconSize, nullptr);
}

QIcon FluIcon::getFluIcon(FluIconType::IconName name, QColor color)
{
    return drawIcon(name, kDefaultGlyphPixelSize, kDefaultIconSize, kDefaultIconSize, &color);
}

QIcon FluIcon::getFluIcon(FluIconType::IconName name, int size) { return drawIcon(name, size, size, size, nullptr); }

QIcon FluIcon::getFluIcon(FluIconType::IconName name, int size, QColor color)
{
    return drawIcon(name, size, size, size, &color);
}

QIcon FluIcon::getFluIcon(FluIconType::IconName name, int pixelSize, int width, int height)
{
    return drawIcon(name, pixelSize, width, height, nullptr);
}

QIcon FluIcon::getFluIcon(FluIconType::IconName name, int pixelSize, int width, int height, QColor color)
{
    return drawIcon(name, pixelSize, width, height, &color);
}

QIcon FluIcon::drawIcon(FluIconType::IconName name, int pixelSize, int width, int height, const QColor* color)
{
    // An empty size gives a null icon, since a QPainter cannot open on a null pixmap.
    if (width <= 0 || height <= 0)
        return QIcon(QPixmap());
    QPixmap pixmap(width, height);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    // None (code 0) and empty glyph sizes leave the pixmap transparent.
    if (name != FluIconType::None && pixelSize > 0) {
        QFont font;
        font.setFamily(fontFamily());
        font.setPixelSize(pixelSize);
        // The painter must end with this block, before the pixmap is copied into the icon.
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // Without a colour the painter's default pen, black, draws the glyph.
        if (color)
            painter.setPen(*color);
        painter.setFont(font);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(QChar(static_cast<char16_t>(name))));
    }
    return QIcon(pixmap);
}
