// Children of the drawing tool bar and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DrawingToolBar;
class QEvent;
class FluMenu;
class FluToolButton;
class FluVBoxLayout;
class QAction;
class QFrame;
class QHBoxLayout;
class QWidget;

class DrawingToolBarPrivate : public QObject {
    Q_OBJECT
public:
    explicit DrawingToolBarPrivate(DrawingToolBar* q) : q_ptr(q) {}

    void setupUi(QWidget* bar);
    void retranslateUi(QWidget* bar);
    void applyStyleSheet(QWidget* bar);
    void createConnections();
    // A press outside the open shape list closes it and goes on to what lies under the pointer in the bar's
    // window, so that the drag that follows the shape button draws (the window system does not replay it), but
    // for a press on the shape button itself, which only closes the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

    DrawingToolBar* q_ptr = nullptr;
    FluMenu* basicMenu = nullptr;
    QAction* actionLine = nullptr;
    QAction* actionRectangle = nullptr;
    QAction* actionCircle = nullptr;
    QHBoxLayout* barLayout = nullptr;
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    FluToolButton* buttonSelect = nullptr;
    FluToolButton* buttonImage = nullptr;
    FluToolButton* buttonBasic = nullptr;
    FluToolButton* buttonText = nullptr;
    FluToolButton* buttonPen = nullptr;
    FluToolButton* buttonNode = nullptr;
    FluToolButton* buttonOffset = nullptr;
    QFrame* separator = nullptr;
    FluToolButton* buttonClipart = nullptr;
    FluToolButton* buttonPlugin = nullptr;
    FluToolButton* buttonTextToImage = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
