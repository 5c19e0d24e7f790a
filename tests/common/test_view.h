// Test double of the canvas view: a fixed size and redraw requests that do nothing.
#pragma once

#include "rs_graphicview.h"

class TestView : public RS_GraphicView {
public:
    explicit TestView(int w = 400, int h = 300) : width(w), height(h) {}
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    void redraw(RS2::RedrawMethod) override {}
    void redrawFlag(RS2::RedrawMethod) override {}

    int width;
    int height;
};
