// State of an icon button, with the hover alpha its fade animates.
#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>

#include "fluicontype.h"
#include "fluthemetype.h"

// Stores the values that the button's getters and setters pass through and paintEvent() reads. It
// is a QObject so that QPropertyAnimation can drive pHoverAlpha by name, and it is the parent of
// the running animations.
class FluIconButton;

class FluIconButtonPrivate : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pHoverAlpha READ getHoverAlpha WRITE setHoverAlpha NOTIFY pHoverAlphaChanged)
public:
    explicit FluIconButtonPrivate(FluIconButton* q) : q_ptr(q) {}

    int getHoverAlpha() const { return hoverAlpha; }
    void setHoverAlpha(int alpha)
    {
        hoverAlpha = alpha;
        emit pHoverAlphaChanged();
    }

    FluIconButton* q_ptr = nullptr;
    int borderRadius = 0;
    double opacity = 1.0;
    FluIconType::IconName glyph = FluIconType::None;
    QColor lightHoverColor{0xCC, 0xCC, 0xCC};
    QColor darkHoverColor{0x4B, 0x4B, 0x4B};
    QColor lightIconColor{0x00, 0x00, 0x00};
    QColor darkIconColor{0xFF, 0xFF, 0xFF};
    QColor lightHoverIconColor{0x00, 0x00, 0x00};
    QColor darkHoverIconColor{0xFF, 0xFF, 0xFF};
    bool selected = false;
    // Last alpha a fade wrote, 0 to 255; the next fade starts here.
    int hoverAlpha = 0;
    QPixmap picture;
    // False during a fade, when hoverAlpha rather than the pointer decides the background.
    bool animationIdle = true;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;

signals:
    void pHoverAlphaChanged();
};
