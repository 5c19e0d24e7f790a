// One row of the mode popup: glyph, text and a check mark on the current mode.
#pragma once

#include <QFrame>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluModePopupItemPrivate;

class VELUMKIT_EXPORT FluModePopupItem : public QFrame {
    Q_OBJECT
public:
    explicit FluModePopupItem(QWidget* parent = nullptr);
    ~FluModePopupItem() override;

    void setIndex(int index);
    int getIndex() const;
    void setIcon(FluIconType::IconName icon);
    // The glyph's pixel size, scaled.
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
    std::unique_ptr<FluModePopupItemPrivate> d;
};
