// Logical pixel ratio of the display: every size of the library and the program is multiplied by it.
#pragma once

#include <QObject>
#include <memory>

#include "velumkit_global.h"

class QScreen;
class FluDimensionPrivate;

class VELUMKIT_EXPORT FluDimension : public QObject {
    Q_OBJECT
public:
    static FluDimension* getInstance();

    float getLogicPixelRatio();
    // Recomputes the ratio from the stored screen; emits nothing.
    void calculatePixelRatio();
    // The ratio a screen of this many lines gives: height / 1080 * 0.75, never below 1.
    static float pixelRatioForScreenHeight(int screenHeight);

public slots:
    void onCurrentScreenChanged(QScreen* screen);

signals:
    void pixelRatioChanged(float pixelRatio);

private:
    FluDimension();
    ~FluDimension() override;

    std::unique_ptr<FluDimensionPrivate> d;
};
