// Aspect-ratio choice: a glyph above a ratio caption such as "16:9".
#pragma once

#include <QFrame>
#include <memory>

#include "fluimagesizebuttontype.h"
#include "velumkit_global.h"

class FluImageSizeButtonPrivate;

class VELUMKIT_EXPORT FluImageSizeButton : public QFrame {
    Q_OBJECT
public:
    explicit FluImageSizeButton(QWidget* parent = nullptr);
    ~FluImageSizeButton() override;

    // Sets the glyph and caption of the ratio; an unknown value shows 1:1.
    void setButtonType(FluImageSizeButtonType::ButtonMode buttonType);
    // Store only; they show after the next applyStyleSheet().
    void setCheckable(bool checkable);
    void setChecked(bool checked);
    bool isChecked() const;

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();
    void toggled(bool checked);

private:
    std::unique_ptr<FluImageSizeButtonPrivate> d;
};
