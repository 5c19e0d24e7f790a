// Self-painted button showing one icon-font glyph or a picture in a circle, with a hover background that fades.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

// Declares a push button that draws itself from stored colours, a glyph and an optional picture.
// Light and dark colours sit side by side, and the theme mode picks one of each pair when
// painting. Property writes land in the private object, where the paint code reads them; hover
// goes from event() through startHoverAnimation() to paintEvent().
class FluIconButtonPrivate;

class VELUMKIT_EXPORT FluIconButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int pBorderRadius READ getBorderRadius WRITE setBorderRadius NOTIFY pBorderRadiusChanged)
    Q_PROPERTY(double pOpacity READ getOpacity WRITE setOpacity NOTIFY pOpacityChanged)
    Q_PROPERTY(QColor pLightHoverColor READ getLightHoverColor WRITE setLightHoverColor NOTIFY pLightHoverColorChanged)
    Q_PROPERTY(QColor pDarkHoverColor READ getDarkHoverColor WRITE setDarkHoverColor NOTIFY pDarkHoverColorChanged)
    Q_PROPERTY(QColor pLightIconColor READ getLightIconColor WRITE setLightIconColor NOTIFY pLightIconColorChanged)
    Q_PROPERTY(QColor pDarkIconColor READ getDarkIconColor WRITE setDarkIconColor NOTIFY pDarkIconColorChanged)
    Q_PROPERTY(QColor pLightHoverIconColor READ getLightHoverIconColor WRITE setLightHoverIconColor NOTIFY
                   pLightHoverIconColorChanged)
    Q_PROPERTY(QColor pDarkHoverIconColor READ getDarkHoverIconColor WRITE setDarkHoverIconColor NOTIFY
                   pDarkHoverIconColorChanged)
    Q_PROPERTY(bool pIsSelected READ getIsSelected WRITE setIsSelected NOTIFY pIsSelectedChanged)
public:
    // No constructor scales its sizes or sets a style sheet.
    explicit FluIconButton(const QPixmap& pixmap, QWidget* parent = nullptr);
    explicit FluIconButton(FluIconType::IconName icon, QWidget* parent = nullptr);
    FluIconButton(FluIconType::IconName icon, int pixelSize, QWidget* parent = nullptr);
    // Delegates to the form above and then fixes the button's size; pixelSize concerns the glyph's
    // font only.
    FluIconButton(FluIconType::IconName icon, int pixelSize, int width, int height, QWidget* parent = nullptr);
    ~FluIconButton() override;

    // Each setter stores and always notifies; only the selected flag repaints.
    int getBorderRadius() const;
    // Radius 0, the initial value, gives square corners.
    void setBorderRadius(int radius);
    double getOpacity() const;
    void setOpacity(double opacity);
    QColor getLightHoverColor() const;
    // The alpha counts too: it is the value the fade-in ends at.
    void setLightHoverColor(const QColor& color);
    QColor getDarkHoverColor() const;
    void setDarkHoverColor(const QColor& color);
    QColor getLightIconColor() const;
    void setLightIconColor(const QColor& color);
    QColor getDarkIconColor() const;
    void setDarkIconColor(const QColor& color);
    QColor getLightHoverIconColor() const;
    // Used only while the pointer is over an enabled button; a disabled one draws its glyph in one
    // fixed grey in both themes.
    void setLightHoverIconColor(const QColor& color);
    QColor getDarkHoverIconColor() const;
    void setDarkHoverIconColor(const QColor& color);
    bool getIsSelected() const;
    // While selected, the hover background stays at full strength and entering or leaving starts
    // no fade.
    void setIsSelected(bool selected);

    void setAwesome(FluIconType::IconName icon);
    FluIconType::IconName getAwesome() const;
    // Stores a copy; shows at the next paint.
    void setPixmap(const QPixmap& pixmap);

signals:
    void pBorderRadiusChanged();
    void pOpacityChanged();
    void pLightHoverColorChanged();
    void pDarkHoverColorChanged();
    void pLightIconColorChanged();
    void pDarkIconColorChanged();
    void pLightHoverIconColorChanged();
    void pDarkHoverIconColorChanged();
    void pIsSelectedChanged();

protected:
    bool event(QEvent* event) override;
    // Does not call the base class, so the style draws no frame, icon or label of its own.
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs once per object: the delegating constructors leave it to the one they call.
    void init();
    void startHoverAnimation(int endAlpha);
    QColor hoverColor() const;

    std::unique_ptr<FluIconButtonPrivate> d;
};
