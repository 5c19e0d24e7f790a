// Proxy style of one window button: rounded backgrounds by state, an icon-font glyph, the text and a turning drop-down glyph.
#pragma once

#include <QProxyStyle>

#include "fluthemetype.h"
#include "fluwindowbuttontype.h"
#include "velumkit_global.h"

// Keeps the look of one window button as plain state (transparency, corner radius, selection,
// type) and overrides two QProxyStyle hooks with it: painting complex controls and sizing from
// contents. Both hooks are const, so a paint reads the state and changes come through the setters.
// The glyph's rotation is also a Qt property with a notify signal, so a property animation can
// drive it by name.
class VELUMKIT_EXPORT FluWindowButtonStyle : public QProxyStyle {
    Q_OBJECT
    Q_PROPERTY(
        double pExpandIconRotate READ getExpandIconRotate WRITE setExpandIconRotate NOTIFY pExpandIconRotateChanged)
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluWindowButtonStyle(QStyle* style = nullptr);

    bool getIsTransparent() const;
    void setIsTransparent(bool transparent);
    int getBorderRadius() const;
    void setBorderRadius(int radius);
    double getExpandIconRotate() const;
    void setExpandIconRotate(double degrees);
    bool getIsSelected() const;
    void setIsSelected(bool selected);
    FluWindowButtonType::ButtonType getButtonType() const;
    void setButtonType(FluWindowButtonType::ButtonType buttonType);
    int getIndicatorSpacing() const;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;

signals:
    void pExpandIconRotateChanged();

private:
    bool m_transparent = true;
    int m_borderRadius = 4;
    double m_expandIconRotate = 0;
    bool m_selected = false;
    FluThemeType::ThemeMode m_themeMode;
    // Has a getter but no setter, unlike the fields above.
    int m_indicatorSpacing = 6;
    // The column used until setButtonType picks another.
    FluWindowButtonType::ButtonType m_buttonType = FluWindowButtonType::ProjectAdd;
};
