// Paints the table view: the row under the pointer, selected and alternate rows, flat header sections, a frame.
#pragma once

#include <QProxyStyle>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluTableViewStyle : public QProxyStyle {
    Q_OBJECT
    Q_PROPERTY(int pHeaderMargin READ getHeaderMargin WRITE setHeaderMargin NOTIFY pHeaderMarginChanged)
    Q_PROPERTY(int pCurrentHoverRow READ getCurrentHoverRow WRITE setCurrentHoverRow NOTIFY pCurrentHoverRowChanged)
public:
    // The argument is ignored: the base is always the application's style.
    explicit FluTableViewStyle(QStyle* style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    int getHeaderMargin() const;
    void setHeaderMargin(int margin);
    // The row under the pointer, -1 for none.
    int getCurrentHoverRow() const;
    void setCurrentHoverRow(int row);

signals:
    void pHeaderMarginChanged();
    void pCurrentHoverRowChanged();

private:
    int m_headerMargin = 6;
    int m_currentHoverRow = -1;
    int m_textMargin = 11;
};
