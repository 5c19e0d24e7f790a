// A row of text tabs with an accent bar under the current one that grows, slides and shrinks.
#pragma once

#include <QWidget>
#include <memory>

#include "velumkit_global.h"

class FluPivotPrivate;

class VELUMKIT_EXPORT FluPivot : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int pTextPixelSize READ getTextPixelSize WRITE setTextPixelSize NOTIFY pTextPixelSizeChanged)
    Q_PROPERTY(int pCurrentIndex READ getCurrentIndex WRITE setCurrentIndex NOTIFY pCurrentIndexChanged)
    Q_PROPERTY(int pPivotSpacing READ getPivotSpacing WRITE setPivotSpacing NOTIFY pPivotSpacingChanged)
    Q_PROPERTY(int pMarkWidth READ getMarkWidth WRITE setMarkWidth NOTIFY pMarkWidthChanged)
public:
    explicit FluPivot(QWidget* parent = nullptr);
    ~FluPivot() override;

    // An empty text adds nothing.
    void appendPivot(const QString& text);
    // Removes the last tab with this text.
    void removePivot(const QString& text);

    // Marks tab index; a negative index marks none. An index beyond the tabs is ignored.
    void setCurrentIndex(int index);
    int getCurrentIndex() const;
    // Scaled; values below 1 are ignored.
    void setTextPixelSize(int size);
    int getTextPixelSize() const;
    // Each tab's text margin, unscaled; negative values are ignored.
    void setPivotSpacing(int spacing);
    int getPivotSpacing() const;
    // The accent bar's width, scaled; negative values are ignored.
    void setMarkWidth(int width);
    int getMarkWidth() const;

    void applyStyleSheet();

signals:
    void pTextPixelSizeChanged();
    void pCurrentIndexChanged();
    void pPivotSpacingChanged();
    void pMarkWidthChanged();
    void pivotClicked(int index);
    void pivotDoubleClicked(int index);

private:
    std::unique_ptr<FluPivotPrivate> d;
};
