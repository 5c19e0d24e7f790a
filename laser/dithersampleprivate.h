// Children of the dithering swatch.
#pragma once

#include <QObject>

class DitherSample;
class DitherSamplePreview;
class FluText;
class FluVBoxLayout;

class DitherSamplePrivate : public QObject {
    Q_OBJECT
public:
    explicit DitherSamplePrivate(DitherSample* q) : q_ptr(q) {}

    void setupUi(DitherSample* sample);
    void retranslateUi();
    // The caption is a styled text that follows the theme itself.
    void applyStyleSheet() {}

    DitherSample* q_ptr = nullptr;
    FluVBoxLayout* layout = nullptr;
    FluText* caption = nullptr;
    DitherSamplePreview* preview = nullptr;
};
