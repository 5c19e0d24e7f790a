// One row of a combo box's popup: an optional glyph and a text on a plate that turns blue under the pointer.
#pragma once

#include <QFrame>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluPopupItemPrivate;

class VELUMKIT_EXPORT FluPopupItem : public QFrame {
    Q_OBJECT
public:
    explicit FluPopupItem(QWidget* parent = nullptr);
    ~FluPopupItem() override;

    void setIndex(int index);
    int getIndex() const;
    void setIcon(FluIconType::IconName icon);
    void setText(const QString& text);

    // The QWidget setters with scaled arguments.
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    void setFixedSize(int width, int height);

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<FluPopupItemPrivate> d;
};
