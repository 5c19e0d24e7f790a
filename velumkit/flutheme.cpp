// Process-wide light or dark theme mode that every styled widget follows.
#include "flutheme.h"

#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "fluthemeprivate.h"

FluTheme* FluTheme::getInstance()
{
    // Function-level statics: built on first use, thread-safely; the instance is never deleted.
    static QMutex mutex;
    static FluTheme* instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new FluTheme();
    return instance;
}

FluTheme::FluTheme() : d(std::make_unique<FluThemePrivate>(this))
{
    qRegisterMetaType<FluThemeType::ThemeMode>("FluThemeType::ThemeMode");
}

FluTheme::~FluTheme() = default;

void FluTheme::setThemeMode(FluThemeType::ThemeMode themeMode)
{
    d->themeMode = themeMode;
    emit themeModeChanged(themeMode);
}

FluThemeType::ThemeMode FluTheme::getThemeMode() const { return d->themeMode; }

void FluTheme::drawEffectShadow(QPainter* painter, QRect rect, int shadowWidth, int radius)
{
    if (!painter)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    QColor color = d->themeMode == FluThemeType::Dark ? QColor(156, 155, 158) : QColor(112, 112, 112);
    for (int i = 0; i < shadowWidth; ++i) {
        // The path keeps every outline, so the inner ones are stroked again and build up darker.
        path.addRoundedRect(QRectF(shadowWidth - i, shadowWidth - i, rect.width() - 2 * shadowWidth + 2 * i,
                                   rect.height() - 2 * shadowWidth + 2 * i),
                            radius + i, radius + i);
        color.setAlpha(std::min(shadowWidth - i, 254) + 1);
        painter->setPen(color);
        painter->drawPath(path);
    }
    painter->restore();
}
