// Text button with an optional icon-font glyph before its caption, in one of twelve looks.
#pragma once

#include <QFrame>
#include <QString>
#include <memory>

#include "fluicontype.h"
#include "flupushbuttontype.h"
#include "velumkit_global.h"

class FluPushButtonPrivate;

class VELUMKIT_EXPORT FluPushButton : public QFrame {
    Q_OBJECT
public:
    explicit FluPushButton(QWidget* parent = nullptr);
    ~FluPushButton() override;

    // None of the setters restyles or emits: the owner calls applyStyleSheet() after changing them.
    void setButtonType(FluPushButtonType::ButtonMode buttonType);
    FluPushButtonType::ButtonMode getButtonType() const;
    void setText(const QString& text);
    QString text() const;
    void setTextSize(int size);
    void setIcon(FluIconType::IconName icon);
    void setIconSize(int size);
    void setCheckable(bool checkable);
    bool isCheckable() const;
    void setChecked(bool checked);
    bool isChecked() const;

    // A fixed width of at least minimumWidth (scaled) that shows the whole caption; called again after the text
    // changes (a new language).
    void fitWidthToText(int minimumWidth);

    // Drops the stretches around the content so it sits at the left.
    void removeSpacer();

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();
    void toggled(bool checked);

private:
    std::unique_ptr<FluPushButtonPrivate> d;
};
