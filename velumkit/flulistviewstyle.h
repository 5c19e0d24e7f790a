// Paints the list view's items: rounded hover and selection plates, an accent mark on the selected item, a frame.
#pragma once

#include <QProxyStyle>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluListViewStyle : public QProxyStyle {
    Q_OBJECT
    Q_PROPERTY(int pItemHeight READ getItemHeight WRITE setItemHeight NOTIFY pItemHeightChanged)
    Q_PROPERTY(bool pIsTransparent READ getIsTransparent WRITE setIsTransparent NOTIFY pIsTransparentChanged)
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluListViewStyle(QStyle* style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

    int getItemHeight() const;
    // Announced only when it differs.
    void setItemHeight(int height);
    bool getIsTransparent() const;
    void setIsTransparent(bool transparent);

signals:
    void pItemHeightChanged();
    void pIsTransparentChanged();

private:
    int m_itemHeight = 35;
    bool m_isTransparent = false;
    int m_textMargin = 11;
};
