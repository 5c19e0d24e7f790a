// The narrow bar at the left edge of a design page: the drawing and editing tools, each started through the
// main window; one button of its tool group stays checked to show the current tool.
#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class DrawingToolBarPrivate;
class FluToolButton;
class QAction;

class DrawingToolBar : public QWidget {
    Q_OBJECT
public:
    explicit DrawingToolBar(QWidget* parent = nullptr);
    ~DrawingToolBar() override;

    // Checks the select button (the canvas ended every tool); sends nothing.
    void toggleSelectTool();
    // Checks button among the tool group and unchecks the others; sends nothing.
    void toggleDrawTool(FluToolButton* button);
    // Makes action the chosen basic shape; null changes nothing.
    void toggleBasicTool(QAction* action);

private:
    friend class DrawingToolBarPrivate;
    std::unique_ptr<DrawingToolBarPrivate> d;
    // Line, Rectangle, Circle.
    QList<QAction*> basicActions;
    // Select, Basic, Image, Text, Pen, Node, Clipart.
    QList<FluToolButton*> toolGroup;
};
