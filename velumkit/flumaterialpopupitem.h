// One tall row of the material popup: picture, text and a check mark on the current material.
#pragma once

#include <QFrame>
#include <memory>

#include "velumkit_global.h"

class FluMaterialPopupItemPrivate;

class VELUMKIT_EXPORT FluMaterialPopupItem : public QFrame {
    Q_OBJECT
public:
    explicit FluMaterialPopupItem(QWidget* parent = nullptr);
    ~FluMaterialPopupItem() override;

    void setIndex(int index);
    int getIndex() const;
    // Loads the picture at path and squeezes it into a square of the row's icon size.
    void setIcon(const QString& path);
    // Unscaled size of later pictures; the label keeps its size.
    void setIconSize(int size);
    void setText(const QString& text);
    void setChecked(bool checked);

    // The QWidget setters with scaled arguments.
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    void setFixedSize(int width, int height);

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<FluMaterialPopupItemPrivate> d;
};
