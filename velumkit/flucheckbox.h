// Check box with the library's font size and a glyph indicator painted by its own style.
#pragma once

#include <QCheckBox>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int pBorderRadius READ getBorderRadius WRITE setBorderRadius NOTIFY pBorderRadiusChanged)
public:
    explicit FluCheckBox(QWidget* parent = nullptr);
    explicit FluCheckBox(const QString& text, QWidget* parent = nullptr);

    int getBorderRadius() const;
    void setBorderRadius(int radius);
    void setBold(bool bold);

signals:
    void pBorderRadiusChanged();

private:
    int m_borderRadius = 3;
};
