// Glyph-and-caption button for tool bars and panels: sixteen looks, checkable, with an optional menu and indicator.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <memory>

#include "fluicontype.h"
#include "flutoolbuttonindicatortype.h"
#include "flutoolbuttontype.h"
#include "velumkit_global.h"

class FluMenu;
class FluToolButtonPrivate;

class VELUMKIT_EXPORT FluToolButton : public QFrame {
    Q_OBJECT
public:
    explicit FluToolButton(QWidget* parent = nullptr);
    ~FluToolButton() override;

    void setIcon(FluIconType::IconName icon);
    // The picture stretched to size by size (scaled); the icon label's visibility stays as it is.
    void setIcon(const QPixmap& pixmap, int size);
    void setIconSize(int size);
    // Widens the button to the caption's advance when it would not fit; never narrows it.
    void setText(const QString& text);
    QString text() const;
    void setTextSize(int size);
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    // Stores the type only; it shows after the next applyStyleSheet().
    void setButtonType(FluToolButtonType::ButtonMode buttonType);
    FluToolButtonType::ButtonMode getButtonType() const;
    void setIndicatorType(FluToolButtonIndicatorType::IndicatorMode indicatorType);
    // Store or read only: no signal, no restyle.
    void setCheckable(bool checkable);
    bool isCheckable() const;
    void setChecked(bool checked);
    bool isChecked() const;
    void setLeftPadding(int padding);
    void setRightPadding(int padding);

    // Opened next to the button on press; not reparented.
    void setMenu(FluMenu* menu);

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void clicked();
    void pressed();
    void released();
    void toggled(bool checked);

private:
    void showMenu();

    std::unique_ptr<FluToolButtonPrivate> d;
};
