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

} // namespace

FluDimension* FluDimension::getInstance()
{
    // Function-level statics: built on first use, thread-safely; the instance is never deleted.
    static QMutex mutex;
    static FluDimension* instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new FluDimension();
    return instance;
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

float FluDimension::getLogicPixelRatio() { return d->logicPixelRatio; }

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
