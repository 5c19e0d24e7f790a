// Self-painted button showing one icon-font glyph or a picture in a circle, with a hover background that fades.
#include "fluiconbutton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include "fluglyph.h"
#include "fluiconbuttonprivate.h"
#include "fluthemefollow.h"

namespace {
// Paints the whole button itself: a rounded background, then either the glyph held as the button's
// text or the picture. Enter and leave events start a fade that writes the alpha in the private
// object, and each step asks for a repaint that reads it back. Between fades the background
// depends on the selected flag, the enabled state and the pointer. The colour setters store and
// notify without repainting, while the selected flag is wired to update() in init().
constexpr int kIconButtonGlyphPixelSize = 15;
constexpr int kHoverFadeMs = 175;
const QColor kDisabledGlyph(0xB6, 0xB6, 0xB6);
} // namespace

FluIconButton::FluIconButton(const QPixmap& pixmap, QWidget* parent)
    : QPushButton(parent), d(std::make_unique<FluIconButtonPrivate>(this))
{
    d->picture = pixmap;
    init();
}

FluIconButton::FluIconButton(FluIconType::IconName icon, QWidget* parent)
    : FluIconButton(icon, kIconButtonGlyphPixelSize, parent)
{}

FluIconButton::FluIconButton(FluIconType::IconName icon, int pixelSize, QWidget* parent)
    : QPushButton(parent), d(std::make_unique<FluIconButtonPrivate>(this))
{
    // paintEvent() draws text() in font(), so the button's font has to be the icon font for the
    // code to show as a glyph.
    setFont(FluGlyph::font(pixelSize));
    setAwesome(icon);
    init();
}

FluIconButton::FluIconButton(FluIconType::IconName icon, int pixelSize, int width, int height, QWidget* parent)
    : FluIconButton(icon, pixelSize, parent)
{
    setFixedSize(width, height);
}

// Fades still running are children of d and are destroyed with it.
FluIconButton::~FluIconButton() = default;

void FluIconButton::init()
{
    // The mode is only read at the next paint, so a theme change does not repaint by itself.
    FluThemeFollow::follow(this, &d->themeMode, [] {});
    connect(this, &FluIconButton::pIsSelectedChanged, this, qOverload<>(&QWidget::update));
}

int FluIconButton::getBorderRadius() const { return d->borderRadius; }

void FluIconButton::setBorderRadius(int radius)
{
    d->borderRadius = radius;
    emit pBorderRadiusChanged();
}

double FluIconButton::getOpacity() const { return d->opacity; }

// Applies to background, glyph and picture alike; callers keep to QPainter's range, 0.0 for
// transparent to 1.0 for opaque.
void FluIconButton::setOpacity(double opacity)
{
    d->opacity = opacity;
    emit pOpacityChanged();
}

QColor FluIconButton::getLightHoverColor() const { return d->lightHoverColor; }

void FluIconButton::setLightHoverColor(const QColor& color)
{
    d->lightHoverColor = color;
    emit pLightHoverColorChanged();
}

QColor FluIconButton::getDarkHoverColor() const { return d->darkHoverColor; }

void FluIconButton::setDarkHoverColor(const QColor& color)
{
    d->darkHoverColor = color;
    emit pDarkHoverColorChanged();
}

QColor FluIconButton::getLightIconColor() const { return d->lightIconColor; }

void FluIconButton::setLightIconColor(const QColor& color)
{
    d->lightIconColor = color;
    emit pLightIconColorChanged();
}

QColor FluIconButton::getDarkIconColor() const { return d->darkIconColor; }

void FluIconButton::setDarkIconColor(const QColor& color)
{
    d->darkIconColor = color;
    emit pDarkIconColorChanged();
}

QColor FluIconButton::getLightHoverIconColor() const { return d->lightHoverIconColor; }

void FluIconButton::setLightHoverIconColor(const QColor& color)
{
    d->lightHoverIconColor = color;
    emit pLightHoverIconColorChanged();
}

QColor FluIconButton::getDarkHoverIconColor() const { return d->darkHoverIconColor; }

void FluIconButton::setDarkHoverIconColor(const QColor& color)
{
    d->darkHoverIconColor = color;
    emit pDarkHoverIconColorChanged();
}

bool FluIconButton::getIsSelected() const { return d->selected; }

void FluIconButton::setIsSelected(bool selected)
{
    d->selected = selected;
    emit pIsSelectedChanged();
}

// Both copies must change together: getAwesome() returns the stored code, while the painting uses
// the text.
void FluIconButton::setAwesome(FluIconType::IconName icon)
{
    d->glyph = icon;
    setText(FluGlyph::text(icon));
}

FluIconType::IconName FluIconButton::getAwesome() const { return d->glyph; }

// A null pixmap brings the glyph back, because paintEvent() chooses by isNull().
void FluIconButton::setPixmap(const QPixmap& pixmap) { d->picture = pixmap; }

QColor FluIconButton::hoverColor() const
{
    return d->themeMode == FluThemeType::Dark ? d->darkHoverColor : d->lightHoverColor;
}

// Fades the hover background from its present alpha to endAlpha, so a pointer that leaves while
// the alpha is 120 starts the way back at 120 without a jump.
void FluIconButton::startHoverAnimation(int endAlpha)
{
    d->animationIdle = false;
    // Several fades may overlap; each writes the same alpha, so the newest one ends up in charge.
    auto* animation = new QPropertyAnimation(d.get(), "pHoverAlpha", d.get());
    animation->setDuration(kHoverFadeMs);
    animation->setStartValue(d->hoverAlpha);
    animation->setEndValue(endAlpha);
    // The property is written before valueChanged is emitted, so the repaint reads the new alpha.
    connect(animation, &QPropertyAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(animation, &QPropertyAnimation::finished, this, [this] { d->animationIdle = true; });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool FluIconButton::event(QEvent* event)
{
    // A selected button shows a steady background and a disabled one gets no hover, so neither
    // fades; the event still goes on to QPushButton.
    if (isEnabled() && !d->selected) {
        if (event->type() == QEvent::Enter)
            startHoverAnimation(hoverColor().alpha());
        else if (event->type() == QEvent::Leave)
            startHoverAnimation(0);
    }
    return QPushButton::event(event);
}

void FluIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.save();
    painter.setOpacity(d->opacity);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    QColor fill = hoverColor();
    // Three cases: a selected button takes the full hover colour; at rest only an enabled button
    // under the pointer does; during a fade the stored alpha replaces the colour's own, about 127
    // halfway from 0 to 255.
    if (!d->selected) {
        if (d->animationIdle) {
            if (!isEnabled() || !underMouse())
                fill = Qt::transparent;
        } else {
            fill.setAlpha(d->hoverAlpha);
        }
    }
    painter.setBrush(fill);
    const QRect area(0, 0, width(), height());
    painter.drawRoundedRect(area, d->borderRadius, d->borderRadius);

    if (d->picture.isNull()) {
        const bool dark = d->themeMode == FluThemeType::Dark;
        QColor glyphColor = kDisabledGlyph;
        if (isEnabled()) {
            if (underMouse())
                glyphColor = dark ? d->darkHoverIconColor : d->lightHoverIconColor;
            else
                glyphColor = dark ? d->darkIconColor : d->lightIconColor;
        }
        // The pen was switched off for the background, and text needs one.
        painter.setPen(glyphColor);
        painter.setFont(font());
        painter.drawText(area, Qt::AlignCenter, text());
    } else {
        QPainterPath circle;
        // An ellipse over the whole area, a circle only when width equals height; the pixmap is
        // stretched to the same area.
        circle.addEllipse(QRectF(area));
        painter.setClipPath(circle);
        painter.drawPixmap(area, d->picture);
    }
    painter.restore();
}
