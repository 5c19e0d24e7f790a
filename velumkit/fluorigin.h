// Origin picker: which corner of the machine bed is the origin, as four radio-like items in a 2 x 2 grid.
#pragma once

#include <QFrame>
#include <QList>
#include <memory>

#include "velumkit_global.h"

class FluOriginPrivate;

class VELUMKIT_EXPORT FluOrigin : public QFrame {
    Q_OBJECT
public:
    // Items: 0 rear left, 1 rear right, 2 front left, 3 front right; item 0 starts checked.
    explicit FluOrigin(QWidget* parent = nullptr);
    ~FluOrigin() override;

    // The first four texts go to items 0 to 3; a shorter list leaves the later items' texts as they are.
    void setOriginTexts(const QList<QString>& texts);
    // Checks that item alone and restyles all four; no signal. A number outside 0 to 3 unchecks all.
    void setCurrentItem(int item);
    int getCurrentItem() const;

private slots:
    void onItemClicked(int item);

private:
    std::unique_ptr<FluOriginPrivate> d;
};
