// What the job pages ask of the job path preview; the preview folder implements it and registers its maker
// from main(), since it sits above this folder.
#pragma once

#include <functional>
#include <vector>

class QWidget;

class JobPreviewView {
public:
    using Maker = std::function<JobPreviewView*(QWidget* parent)>;

    virtual ~JobPreviewView();

    // The view's widget, owned by the parent it was made with.
    virtual QWidget* widget() = 0;
    // Positions (x, y, z) and colours (r, g, b), three floats per vertex; the caller owns both and keeps them.
    virtual void setPosition(const std::vector<float>* positions, const std::vector<float>* colours) = 0;
    // The fraction of the vertices drawn, 0..1.
    virtual void setProgress(float progress) = 0;

    // Empty unregisters.
    static void setMaker(Maker maker);
    // Null while nothing is registered.
    static JobPreviewView* create(QWidget* parent);
};
