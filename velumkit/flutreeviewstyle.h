// Paints the tree view: rounded plates, glyph branch arrows, check boxes, the accent mark, flat header sections.
#pragma once

#include <QProxyStyle>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluTreeViewStyle : public QProxyStyle {
    Q_OBJECT
    Q_PROPERTY(int pItemHeight READ getItemHeight WRITE setItemHeight NOTIFY pItemHeightChanged)
    Q_PROPERTY(int pHeaderMargin READ getHeaderMargin WRITE setHeaderMargin NOTIFY pHeaderMarginChanged)
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluTreeViewStyle(QStyle* style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;

    int getItemHeight() const;
    // Announced only when it differs.
    void setItemHeight(int height);
    int getHeaderMargin() const;
    void setHeaderMargin(int margin);

signals:
    void pItemHeightChanged();
    void pHeaderMarginChanged();

private:
    void drawCheck(QPainter* painter, const QRect& box, Qt::CheckState state) const;

    int m_itemHeight = 35;
    int m_headerMargin = 5;
    int m_textMargin = 11;
};
