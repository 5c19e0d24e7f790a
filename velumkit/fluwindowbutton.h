// Tool button of the app bar (project add, workflow, minimise, maximise), painted by its own style.
#pragma once

#include <QToolButton>
#include <memory>

#include "fluicontype.h"
#include "fluwindowbuttontype.h"
#include "velumkit_global.h"

class FluMenu;
class FluWindowButtonPrivate;

class VELUMKIT_EXPORT FluWindowButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int pBorderRadius READ getBorderRadius WRITE setBorderRadius NOTIFY pBorderRadiusChanged)
    Q_PROPERTY(bool pIsSelected READ getIsSelected WRITE setIsSelected NOTIFY pIsSelectedChanged)
public:
    explicit FluWindowButton(QWidget* parent = nullptr);
    ~FluWindowButton() override;

    // Stored in the style; they show at the next paint.
    int getBorderRadius() const;
    void setBorderRadius(int radius);
    bool getIsSelected() const;
    void setIsSelected(bool selected);
    // Stored in the style and repainted at once.
    bool getIsTransparent() const;
    void setIsTransparent(bool transparent);
    void setButtonType(FluWindowButtonType::ButtonType buttonType);

    // The style paints the glyph; a tiny icon makes the button count as one with an icon.
    void setFluIcon(FluIconType::IconName icon);
    void setMenu(FluMenu* menu);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Name of the dynamic property that holds the glyph as text.
    static const char* iconPropertyName();

signals:
    void pBorderRadiusChanged();
    void pIsSelectedChanged();

private:
    void animateExpandIcon(double degrees);

    std::unique_ptr<FluWindowButtonPrivate> d;
};
