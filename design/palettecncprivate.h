// Children of the CNC palette, its toolpath list model and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Keeps the CNC palette's widgets, and the building, wording and styling of them, apart from the
// palette class, which owns this object through a unique_ptr; q_ptr leads back to it. The child
// pointers start null, so none can be used until it has been assigned.
class FluPushButton;
class FluText;
class FluToolButton;
class PaletteCNC;
class ToolpathTreeView;
class ToolpathTreeViewModel;
class QWidget;

class PaletteCNCPrivate : public QObject {
    Q_OBJECT
public:
    // No QObject parent is passed, so the palette's unique_ptr alone decides when this object is
    // deleted.
    explicit PaletteCNCPrivate(PaletteCNC* q) : q_ptr(q) {}

    void setupUi(QWidget* palette);
    void retranslateUi(QWidget* palette);
    void applyStyleSheet(QWidget* palette);

    PaletteCNC* q_ptr = nullptr;
    QWidget* body = nullptr;
    QWidget* buttonWidget = nullptr;
    FluPushButton* buttonStock = nullptr;
    FluPushButton* buttonToolLibrary = nullptr;
    FluText* textGenerator = nullptr;
    FluToolButton* buttonContour = nullptr;
    FluToolButton* buttonPocket = nullptr;
    FluToolButton* buttonVCarve = nullptr;
    FluToolButton* buttonDrill = nullptr;
    FluToolButton* buttonEmboss = nullptr;
    FluToolButton* buttonGCode = nullptr;
    QWidget* listWidget = nullptr;
    FluText* textToolpath = nullptr;
    ToolpathTreeView* treeToolpath = nullptr;
    ToolpathTreeViewModel* model = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
