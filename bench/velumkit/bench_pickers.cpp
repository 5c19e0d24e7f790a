// Costs of the drop-down pickers: the font popup opening over 500 fonts and scrolling through them, and a combo
// popup opened over and over; memory is read before and after to show whether anything piles up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>
#include <malloc.h>
#include <unistd.h>

#include "flucombobox.h"
#include "flufontcombobox.h"
#include "flufontpopup.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "fluscale.h"

namespace {
const char* const kBenchFontFile = TK_SOURCE_DIR "/velumkit/tools/FluAwesome.ttf";
constexpr int kBenchFontCount = 500;
constexpr int kComboOpenings = 1000;
// Openings before memory is read: Qt's item-view and style-sheet caches grow their capacity at first.
constexpr int kComboWarmOpenings = 1000;
constexpr int kScrollPasses = 20;

// Resident memory of this process in kilobytes, from the kernel's account.
long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * sysconf(_SC_PAGESIZE) / 1024 : -1;
}

// Bytes the program holds from the heap right now: what a leak makes grow, whatever the allocator keeps.
double heapInUseKilobytes() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// How many font files the application has registered.
int benchRegisteredFonts()
{
    int count = 0;
    for (int id = 0; id < 8192; ++id)
        count += QFontDatabase::applicationFontFamilies(id).isEmpty() ? 0 : 1;
    return count;
}

void benchClick(QWidget* widget)
{
    const QPointF at(4, 4);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

// A font folder of 500 TrueType files that fontconfig's configuration names, for as long as the object lives;
// the files themselves stay until the program ends, since the application keeps the ones it registered.
class FontFarm {
public:
    FontFarm()
    {
        static QTemporaryDir programFolder;
        static int next = 0;
        const QString folder = programFolder.path() + QStringLiteral("/farm%1").arg(next++);
        QDir().mkpath(folder + QStringLiteral("/fonts"));
        for (int i = 0; i < kBenchFontCount; ++i)
            QFile::copy(QString::fromLatin1(kBenchFontFile),
                        folder + QStringLiteral("/fonts/Engraving Font %1.ttf").arg(i, 3, 10, QLatin1Char('0')));
        const QString config = folder + QStringLiteral("/fonts.conf");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("<fontconfig><dir>%1/fonts</dir></fontconfig>\n").arg(folder).toUtf8());
        m_previous = qgetenv("FONTCONFIG_FILE");
        qputenv("FONTCONFIG_FILE", config.toLocal8Bit());
    }
    ~FontFarm() { qputenv("FONTCONFIG_FILE", m_previous); }

private:
    QByteArray m_previous;
};

FluFontPopup* openFontPopup(FluFontComboBox* combo)
{
    benchClick(combo);
    QCoreApplication::processEvents();
    auto* popup = combo->findChild<FluFontPopup*>();
    // Grabbing paints the visible rows, which registers their fonts.
    popup->grab();
    return popup;
}
} // namespace

// From the click on a fresh font combo box over 500 fonts until its popup shows its first rows in their fonts.
static void BM_FontPopupFirstOpening(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto farm = std::make_unique<FontFarm>();
        auto combo = std::make_unique<FluFontComboBox>();
        FluScale::setFixedSize(combo.get(), 220, 32);
        combo->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        FluFontPopup* popup = openFontPopup(combo.get());
        state.PauseTiming();
        benchmark::DoNotOptimize(popup->isVisible());
        popup->close();
        combo.reset();
        farm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FontPopupFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

// Scrolling the open font popup page by page through all 500 fonts, after one pass has registered them all.
static void BM_FontPopupScroll(benchmark::State& state)
{
    FontFarm farm;
    FluFontComboBox combo;
    FluScale::setFixedSize(&combo, 220, 32);
    combo.show();
    QCoreApplication::processEvents();
    FluFontPopup* popup = openFontPopup(&combo);
    auto* list = popup->findChild<QListView*>();
    QScrollBar* bar = list->verticalScrollBar();
    auto pass = [&] {
        for (int value = bar->minimum(); value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            list->viewport()->grab();
        }
    };
    pass();
    const long before = residentKilobytes();
    const double heapBefore = heapInUseKilobytes();
    const int registeredBefore = benchRegisteredFonts();
    int passes = 0;
    for (auto _ : state) {
        pass();
        ++passes;
    }
    state.counters["resident_growth_kB"] = static_cast<double>(residentKilobytes() - before);
    state.counters["heap_growth_kB"] = heapInUseKilobytes() - heapBefore;
    state.counters["registrations_while_scrolling"] = benchRegisteredFonts() - registeredBefore;
    state.counters["fonts"] = static_cast<double>(list->model()->rowCount());
    state.SetItemsProcessed(static_cast<int64_t>(passes) * list->model()->rowCount());
}
BENCHMARK(BM_FontPopupScroll)->Unit(benchmark::kMillisecond)->Iterations(kScrollPasses);

// A combo box of 20 items whose popup is opened and closed 1,000 times: every opening rebuilds the rows. Showing
// and closing any popup window costs Qt some bookkeeping of its own, so a bare popup window shown as often is the
// baseline the combo box is read against.
static void BM_ComboPopupOpenedRepeatedly(benchmark::State& state)
{
    QWidget bare(nullptr, Qt::Popup);
    bare.resize(200, 74);
    auto showAndClose = [&] {
        bare.show();
        QCoreApplication::processEvents();
        bare.close();
    };
    for (int i = 0; i < kComboWarmOpenings; ++i)
        showAndClose();
    const double bareBefore = heapInUseKilobytes();
    for (int i = 0; i < kComboOpenings; ++i)
        showAndClose();
    const double bareGrowth = heapInUseKilobytes() - bareBefore;

    FluComboBox combo;
    FluScale::setFixedSize(&combo, 200, 32);
    for (int i = 0; i < 20; ++i)
        combo.addItem(FluIconType::ToolPen, QStringLiteral("Layer %1").arg(i));
    combo.applyStyleSheet();
    combo.show();
    QCoreApplication::processEvents();
    auto openAndClose = [&] {
        benchClick(&combo);
        QCoreApplication::processEvents();
        combo.findChild<FluPopup*>()->close();
    };
    for (int i = 0; i < kComboWarmOpenings; ++i)
        openAndClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double heapBefore = heapInUseKilobytes();
    for (auto _ : state) {
        for (int i = 0; i < kComboOpenings; ++i)
            openAndClose();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double openings = static_cast<double>(state.iterations()) * kComboOpenings;
    state.counters["heap_B_per_opening"] = (heapInUseKilobytes() - heapBefore) * 1024.0 / openings;
    state.counters["bare_popup_heap_B_per_show"] = bareGrowth * 1024.0 / kComboOpenings;
    state.counters["rows_alive"] = static_cast<double>(combo.findChildren<FluPopupItem*>().size());
    state.SetItemsProcessed(state.iterations() * kComboOpenings);
}
BENCHMARK(BM_ComboPopupOpenedRepeatedly)->Unit(benchmark::kMillisecond)->Iterations(1);
