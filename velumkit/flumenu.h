// Frameless pop-up menu painted by its own style: dark panel, glyphs, check marks, sub-menu arrows, pointer.
#pragma once

#include <QMenu>
#include <memory>

#include "fluicontype.h"
#include "flumenudirectiontype.h"
#include "velumkit_global.h"

class FluMenuPrivate;

class VELUMKIT_EXPORT FluMenu : public QMenu {
    Q_OBJECT
public:
    explicit FluMenu(QWidget* parent = nullptr);
    FluMenu(const QString& title, QWidget* parent = nullptr);
    ~FluMenu() override;

    // Unscaled: the height is used as given.
    void setMenuItemHeight(int height);
    int getMenuItemHeight() const;
    void setMenuDirection(FluMenuDirectionType::DirectionMode direction);
    FluMenuDirectionType::DirectionMode getMenuDirection() const;

    QAction* addMenu(QMenu* menu);
    FluMenu* addMenu(const QString& title);
    FluMenu* addMenu(const QIcon& icon, const QString& title);
    FluMenu* addMenu(FluIconType::IconName icon, const QString& title);
    QAction* addFluIconAction(FluIconType::IconName icon, const QString& text);
    QAction* addFluIconAction(FluIconType::IconName icon, const QString& text, const QKeySequence& shortcut);

    bool isHasIcon() const;
    bool isHasChildMenu() const;

    // Name of the dynamic action property holding a glyph of the icon font.
    static const char* iconPropertyName();

signals:
    void menuShow();
    void menuClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<FluMenuPrivate> d;
};
