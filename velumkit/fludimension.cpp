// Logical pixel ratio of the display: every size of the library and the program is multiplied by it.
#include "fludimension.h"

#include <QGuiApplication>
#include <QMutex>
#include <QScreen>

#include "fludimensionprivate.h"

namespace {
// The layouts are drawn for a 1080-line screen seen at 3/4 scale.
constexpr float kReferenceScreenHeight = 1080.0f;
constexpr float kReferenceScale = 0.75f;

FluDimension* s_instance = nullptr;

QMutex& instanceMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

FluDimension* FluDimension::getInstance()
{
    QMutexLocker lock(&instanceMutex());
    if (!s_instance)
        s_instance = new FluDimension();  // lives until the process ends
    return s_instance;
}

FluDimension::FluDimension() : d(std::make_unique<FluDimensionPrivate>(this))
{
    d->screen = QGuiApplication::primaryScreen();
    calculatePixelRatio();
}

FluDimension::~FluDimension() = default;

float FluDimension::pixelRatioForScreenHeight(int screenHeight)
{
    float ratio = static_cast<float>(screenHeight) / kReferenceScreenHeight * kReferenceScale;
    if (ratio < 1.0f)
        ratio = 1.0f;
    return ratio;
}

float FluDimension::getLogicPixelRatio()
{
    return d->logicPixelRatio;
}

void FluDimension::calculatePixelRatio()
{
    if (!d->screen)
        return;
    d->logicPixelRatio = pixelRatioForScreenHeight(d->screen->size().height());
}

void FluDimension::onCurrentScreenChanged(QScreen* screen)
{
    d->screen = screen;
    calculatePixelRatio();
    emit pixelRatioChanged(d->logicPixelRatio);
}
