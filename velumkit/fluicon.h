// Icons drawn from one glyph of the FluAwesome icon font.
#pragma once

#include <QColor>
#include <QIcon>

#include "fluicontype.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluIcon {
public:
    static FluIcon* getInstance();

    // 30 x 30 pixmap, glyph at pixel size 25. Sizes are not scaled: callers pass scaled sizes.
    static QIcon getFluIcon(FluIconType::IconName name);
    static QIcon getFluIcon(FluIconType::IconName name, QColor color);
    // size x size pixmap, glyph at pixel size size.
    static QIcon getFluIcon(FluIconType::IconName name, int size);
    static QIcon getFluIcon(FluIconType::IconName name, int size, QColor color);
    // width x height pixmap, glyph at pixelSize.
    static QIcon getFluIcon(FluIconType::IconName name, int pixelSize, int width, int height);
    static QIcon getFluIcon(FluIconType::IconName name, int pixelSize, int width, int height, QColor color);

    // The family every icon glyph is drawn in.
    static QString fontFamily();

private:
    FluIcon() = default;
    static QIcon drawIcon(FluIconType::IconName name, int pixelSize, int width, int height, const QColor* color);
};
