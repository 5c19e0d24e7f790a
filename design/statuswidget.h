// The bar under a design page's canvas: six layer buttons that make an engrave layer the active one, and the
// cursor position in drawing coordinates.
#pragma once

#include <QWidget>
#include <memory>

class StatusWidgetPrivate;

class StatusWidget : public QWidget {
    Q_OBJECT
public:
    explicit StatusWidget(QWidget* parent = nullptr);
    ~StatusWidget() override;

    // Checks layer button `type` (0 to 5, or 6 for the add button) and unchecks the others.
    void changeLayerButton(int type);
    // Checks the button of the engrave layer new shapes go to (the drawing's active one, whose pair number a button
    // shows), none when no button shows it; the buttons are styled again only when that changes.
    void showActiveLayer(int layerId);

private:
    friend class StatusWidgetPrivate;
    std::unique_ptr<StatusWidgetPrivate> d;
};
