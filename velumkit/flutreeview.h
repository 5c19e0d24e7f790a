// Tree view with a transparent background, the library's scroll bars, glyph branch arrows, its own check boxes
// and rounded item plates.
#pragma once

#include <QTreeView>
#include <memory>

#include "velumkit_global.h"

class FluTreeViewPrivate;

class VELUMKIT_EXPORT FluTreeView : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(int pItemHeight READ getItemHeight WRITE setItemHeight NOTIFY pItemHeightChanged)
    Q_PROPERTY(int pHeaderMargin READ getHeaderMargin WRITE setHeaderMargin NOTIFY pHeaderMarginChanged)
public:
    explicit FluTreeView(QWidget* parent = nullptr);
    ~FluTreeView() override;

    // Unscaled pixels; values below 1 are ignored.
    void setItemHeight(int height);
    int getItemHeight() const;
    // Unscaled pixels; negative values are ignored.
    void setHeaderMargin(int margin);
    int getHeaderMargin() const;

signals:
    // Declared for the properties; the style announces the changes.
    void pItemHeightChanged();
    void pHeaderMarginChanged();

private:
    std::unique_ptr<FluTreeViewPrivate> d;
};
