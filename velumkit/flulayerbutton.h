// Small chip showing a layer number in the layer's colour; the same look in both themes.
#pragma once

#include <QFrame>
#include <memory>

#include "flulayerbuttontype.h"
#include "velumkit_global.h"

class FluLayerButtonPrivate;

class VELUMKIT_EXPORT FluLayerButton : public QFrame {
    Q_OBJECT
public:
    explicit FluLayerButton(QWidget* parent = nullptr);
    ~FluLayerButton() override;

    // Typically the two-digit layer number.
    void setText(const QString& text);
    void setTextSize(int size);
    // Store only; they show after the next applyStyleSheet().
    void setCheckable(bool checkable);
    void setChecked(bool checked);
    bool isChecked() const;
    void setButtonType(FluLayerButtonType::ButtonMode buttonType);

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();

private:
    std::unique_ptr<FluLayerButtonPrivate> d;
};
