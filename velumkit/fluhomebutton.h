// Section button of the home page: a glyph and a caption in a row, blue when hovered, pressed or checked.
#pragma once

#include <QFrame>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluHomeButtonPrivate;

class VELUMKIT_EXPORT FluHomeButton : public QFrame {
    Q_OBJECT
public:
    explicit FluHomeButton(QWidget* parent = nullptr);
    ~FluHomeButton() override;

    void setIcon(FluIconType::IconName icon);
    // Glyph pixel size scaled; the label's box is size by size as given.
    void setIconSize(int size);
    // Widens the button to the caption's advance when it would not fit.
    void setText(const QString& text);
    void setTextSize(int size);
    // Store or read only.
    void setCheckable(bool checkable);
    bool isCheckable() const;
    void setChecked(bool checked);
    bool isChecked() const;

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();
    void pressed();
    void released();
    void toggled(bool checked);

private:
    std::unique_ptr<FluHomeButtonPrivate> d;
};
