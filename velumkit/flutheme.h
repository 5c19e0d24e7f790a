// Process-wide light or dark theme mode that every styled widget follows.
#pragma once

#include <QObject>
#include <QRect>
#include <memory>

#include "fluthemetype.h"
#include "velumkit_global.h"

class QPainter;
class FluThemePrivate;

class VELUMKIT_EXPORT FluTheme : public QObject {
    Q_OBJECT
public:
    static FluTheme* getInstance();

    // Always emits themeModeChanged, also for the current mode, so every widget restyles.
    void setThemeMode(FluThemeType::ThemeMode themeMode);
    FluThemeType::ThemeMode getThemeMode() const;

    // A soft rounded shadow band of the given width, laid out from the painter's origin.
    void drawEffectShadow(QPainter* painter, QRect rect, int shadowWidth, int radius);

signals:
    void themeModeChanged(FluThemeType::ThemeMode themeMode);

private:
    FluTheme();
    ~FluTheme() override;

    std::unique_ptr<FluThemePrivate> d;
};
