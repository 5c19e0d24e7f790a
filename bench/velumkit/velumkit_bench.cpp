// Costs the widget library pays on every state change: singleton access, style-sheet rebuild, bus delivery.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <vector>

#include "widget_bench_main.h"
#include "fludimension.h"
#include "fluevent.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutheme.h"
#include "flutoolbutton.h"

namespace {
// Calls reach this receiver through Qt's meta-object system, by the method name given as a string.
// That is why it needs Q_OBJECT, and why the moc output of this source is included at the end.
class Sink : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by name. The name must stay equal to the
    // "onBenchEvent" string given to FluEvent, as the compiler doesn't check that match.
    Q_INVOKABLE void onBenchEvent(QVariantMap data) { benchmark::DoNotOptimize(data.size()); }
};
} // namespace

static void BM_ThemeGetInstance(benchmark::State& state)
{
    // The instance is fetched anew on each pass, so the time covers the access as well as the read
    // of the mode.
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
    // Owns the receivers until the benchmark function returns. Each sits in its own heap block, so
    // the raw pointer given to FluEvent stays valid when the vector reallocates.
    std::vector<std::unique_ptr<Sink>> sinks;
    for (int i = 0; i < state.range(0); ++i) {
        sinks.push_back(std::make_unique<Sink>());
        (new FluEvent(QStringLiteral("BenchTopic"), QStringLiteral("onBenchEvent"), sinks.back().get()))
            ->registerAndInit();
    }
    // Built once before the loop, so its construction stays out of the time measured for post.
    const QVariantMap payload{{QStringLiteral("x"), 1.5}, {QStringLiteral("y"), 2.5}};
    for (auto _ : state)
        FluEventBus::getInstance()->post(QStringLiteral("BenchTopic"), payload);
}
BENCHMARK(BM_EventBusPostToSubscribers)->Arg(1)->Arg(8);

namespace {
// A shown panel of n styled widgets, a quarter each of push buttons, tool buttons, line edits and labels, as a
// busy page of the program holds them.
struct LivePanel {
    explicit LivePanel(int n)
    {
        // The layout is installed on the panel, so each widget added to it becomes a child of the
        // panel and is deleted with it.
        auto* grid = new QGridLayout(&panel);
        for (int i = 0; i < n; ++i) {
            QWidget* widget = nullptr;
            switch (i % 4) {
            case 0: {
                auto* push = new FluPushButton();
                push->setButtonType(FluPushButtonType::Highlight);
                push->setText(QStringLiteral("Start"));
                push->applyStyleSheet();
                widget = push;
                break;
            }
            case 1: {
                auto* tool = new FluToolButton();
                tool->setIcon(FluIconType::ToolPen);
                tool->setText(QStringLiteral("Pen"));
                tool->applyStyleSheet();
                // A borrowed pointer for the hover sweep; the panel keeps ownership.
                tools.push_back(tool);
                widget = tool;
                break;
            }
            case 2: {
                auto* edit = new FluLineEdit();
                edit->setText(QStringLiteral("12.5"));
                edit->applyStyleSheet();
                widget = edit;
                break;
            }
            default: {
                auto* text = new FluText(QStringLiteral("Power"));
                text->applyStyleSheet();
                widget = text;
                break;
            }
            }
            // Rows of 40: widget 85 goes to row 2, column 5. As 40 is a multiple of 4, each column
            // holds one kind of widget.
            grid->addWidget(widget, i / 40, i % 40);
        }
        // Showing the panel and draining the events here keeps the first layout and paint out of
        // the timed loops.
        panel.show();
        QCoreApplication::processEvents();
    }
    QWidget panel;
    std::vector<FluToolButton*> tools;
};

// sendEvent delivers synchronously and takes no ownership, so the events can live on the stack.
void sendPointer(QWidget* widget, bool in)
{
    if (in) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}
} // namespace

// Every live widget restyles for the other theme, then the panel repaints.
static void BM_ThemeSwitchLiveWidgets(benchmark::State& state)
{
    LivePanel live(static_cast<int>(state.range(0)));
    bool dark = false;
    for (auto _ : state) {
        // Flipped before use, so each pass asks for the opposite mode of the pass before; the
        // first asks for Dark.
        dark = !dark;
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        QCoreApplication::processEvents();
    }
    // The theme is shared by the whole process, so Light is put back for the benchmarks that run
    // afterwards.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ThemeSwitchLiveWidgets)->Arg(2000)->Unit(benchmark::kMillisecond);

// The theme is set again to the mode it has: every widget asks for its sheet and finds it unchanged.
static void BM_ThemeSameModeLiveWidgets(benchmark::State& state)
{
    LivePanel live(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ThemeSameModeLiveWidgets)->Arg(2000)->Unit(benchmark::kMillisecond);

// The pointer sweeps over the panel: each tool button in turn is entered and left.
static void BM_HoverSweepLiveWidgets(benchmark::State& state)
{
    LivePanel live(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        // Takes the tool buttons round robin: 8 widgets give 2 of them, visited 0, 1, 0, 1. The
        // panel needs at least 2 widgets, or the modulo would divide by zero.
        FluToolButton* tool = live.tools[next++ % live.tools.size()];
        sendPointer(tool, true);
        sendPointer(tool, false);
    }
    // One enter and one leave per pass.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HoverSweepLiveWidgets)->Arg(8)->Arg(2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }

#include "velumkit_bench.moc"
