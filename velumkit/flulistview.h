// List view with a transparent background, the library's scroll bars, a fixed item height and rounded item plates.
#pragma once

#include <QListView>
#include <memory>

#include "velumkit_global.h"

class FluListViewPrivate;

class VELUMKIT_EXPORT FluListView : public QListView {
    Q_OBJECT
    Q_PROPERTY(int pItemHeight READ getItemHeight WRITE setItemHeight NOTIFY pItemHeightChanged)
    Q_PROPERTY(bool pIsTransparent READ getIsTransparent WRITE setIsTransparent NOTIFY pIsTransparentChanged)
public:
    explicit FluListView(QWidget* parent = nullptr);
    ~FluListView() override;

    // Unscaled pixels; values below 1 are ignored.
    void setItemHeight(int height);
    int getItemHeight() const;
    // A transparent list draws no frame.
    void setIsTransparent(bool transparent);
    bool getIsTransparent() const;

signals:
    // Declared for the properties; the style announces the changes.
    void pItemHeightChanged();
    void pIsTransparentChanged();

private:
    std::unique_ptr<FluListViewPrivate> d;
};
