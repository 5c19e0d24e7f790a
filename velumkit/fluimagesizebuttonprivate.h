// Children and state of an image-size button.
#pragma once

#include <QObject>

#include "flubuttonstate.h"
#include "fluthemetype.h"

// Keeps the labels and layouts, owned through Qt's parent links, with the theme mode and the state
// that the event filter changes and applyStyleSheet() turns into colours.
class FluImageSizeButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class FluImageSizeButtonPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluImageSizeButtonPrivate(FluImageSizeButton* q) : q_ptr(q) {}

    FluImageSizeButton* q_ptr = nullptr;
    QHBoxLayout* outerLayout = nullptr;
    QVBoxLayout* innerLayout = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* glyphLabel = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluButtonState state;
};
