// A job path preview for page tests: a plain widget that keeps what the page hands it.
#pragma once

#include <QWidget>
#include <vector>

#include "jobpreviewview.h"

class RecordingPreview : public QWidget, public JobPreviewView {
public:
    explicit RecordingPreview(QWidget* parent) : QWidget(parent) { last = this; }
    ~RecordingPreview() override
    {
        if (last == this)
            last = nullptr;
    }

    QWidget* widget() override { return this; }
    void setPosition(const std::vector<float>* p, const std::vector<float>* c) override
    {
        positions = p;
        colours = c;
    }
    void setProgress(float p) override { progress = p; }

    // The vertices the preview would draw now.
    size_t drawnVertices() const { return positions ? static_cast<size_t>(progress * (positions->size() / 3)) : 0; }

    const std::vector<float>* positions = nullptr;
    const std::vector<float>* colours = nullptr;
    float progress = -1.0f;

    // The newest one made.
    static inline RecordingPreview* last = nullptr;

    static void registerMaker()
    {
        JobPreviewView::setMaker([](QWidget* parent) { return new RecordingPreview(parent); });
    }
};
