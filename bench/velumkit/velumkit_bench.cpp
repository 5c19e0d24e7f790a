// Costs the widget library pays on every state change: singleton access, style-sheet rebuild, bus delivery.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "fludimension.h"
#include "fluevent.h"
#include "flueventbus.h"
#include "flupushbutton.h"
#include "flutheme.h"

namespace {
class Sink : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void onBenchEvent(QVariantMap data) { benchmark::DoNotOptimize(data.size()); }
};
} // namespace

static void BM_ThemeGetInstance(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FluTheme::getInstance()->getThemeMode());
}
BENCHMARK(BM_ThemeGetInstance);

static void BM_PushButtonApplyStyleSheet(benchmark::State& state)
{
    FluPushButton button;
    button.setButtonType(FluPushButtonType::Highlight);
    for (auto _ : state) {
        button.applyStyleSheet();
        benchmark::DoNotOptimize(button.styleSheet().size());
    }
}
BENCHMARK(BM_PushButtonApplyStyleSheet);

static void BM_EventBusPostToSubscribers(benchmark::State& state)
{
    std::vector<std::unique_ptr<Sink>> sinks;
    for (int i = 0; i < state.range(0); ++i) {
        sinks.push_back(std::make_unique<Sink>());
        (new FluEvent(QStringLiteral("BenchTopic"), QStringLiteral("onBenchEvent"), sinks.back().get()))
            ->registerAndInit();
    }
    const QVariantMap payload{{QStringLiteral("x"), 1.5}, {QStringLiteral("y"), 2.5}};
    for (auto _ : state)
        FluEventBus::getInstance()->post(QStringLiteral("BenchTopic"), payload);
}
BENCHMARK(BM_EventBusPostToSubscribers)->Arg(1)->Arg(8);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "velumkit_bench.moc"
