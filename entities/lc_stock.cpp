// The process-wide stock settings.
#include "lc_stock.h"

#include <map>
#include <utility>
#include <vector>

namespace {
// The listeners by their number, told in the order they came.
std::map<int, LC_Stock::WorkPlaced>& workPlacedListeners()
{
    // Built on first use, so a listener registered during static initialisation still finds a live
    // map.
    static std::map<int, LC_Stock::WorkPlaced> listeners;
    return listeners;
}
} // namespace

LC_Stock::Settings& LC_Stock::current()
{
    static Settings settings;
    return settings;
}

std::uint64_t& LC_Stock::changeCount()
{
    static std::uint64_t count = 0;
    return count;
}

LC_Stock::Settings& LC_Stock::changed()
{
    // Counts the request, not a difference: setting a width of 100 over 100 still raises the count
    // by one.
    ++changeCount();
    return current();
}

LC_Stock::Settings LC_Stock::snapshot() { return current(); }

// Takes over setUp along with the measures and tells no listener, unlike placeWork().
void LC_Stock::restore(Settings const& settings) { changed() = settings; }

void LC_Stock::placeWork(Settings const& settings)
{
    changed() = settings;
    // Forced to true whatever the caller passed, and written through current() so that one
    // placement counts as one change.
    current().setUp = true;
    // Each listener is looked up as its turn comes: one told may take itself or another off.
    std::vector<int> numbers;
    // The numbers are gathered first because a listener may change the map while it runs; one
    // added meanwhile waits for the next placement.
    for (const auto& listener : workPlacedListeners()) {
        numbers.push_back(listener.first);
    }
    for (const int number : numbers) {
        const auto found = workPlacedListeners().find(number);
        if (found != workPlacedListeners().end()) {
            // A copy, so a listener that takes itself off does not destroy the function being run.
            const WorkPlaced tell = found->second;
            tell();
        }
    }
}

int LC_Stock::listenWorkPlaced(WorkPlaced listener)
{
    // Numbers rise from 1 and are not handed out again after a removal, so an old number cannot
    // take off a later listener.
    static int lastListener = 0;
    workPlacedListeners().emplace(++lastListener, std::move(listener));
    return lastListener;
}

void LC_Stock::stopListening(int listener) { workPlacedListeners().erase(listener); }

std::optional<double> LC_Stock::travelHeight(LC_Device::Settings const& device, Settings const& stock)
{
    if (!device.mills()) {
        return std::nullopt;
    }
    return stock.safeHeight;
}

// Depth counts downwards, so a top above Z0 is negative: with thickness 3 and zero at the bottom,
// top is -3 and bottom 0; otherwise they are 0 and 3.
double LC_Stock::topDepth(Settings const& stock)
{
    return stock.stockZeroZ == RS2::StockZeroBottom ? -stock.thickness : 0.0;
}

double LC_Stock::bottomDepth(Settings const& stock)
{
    return stock.stockZeroZ == RS2::StockZeroBottom ? 0.0 : stock.thickness;
}

double LC_Stock::getWidth() { return current().width; }
void LC_Stock::setWidth(double mm) { changed().width = mm; }
double LC_Stock::getHeight() { return current().height; }
void LC_Stock::setHeight(double mm) { changed().height = mm; }
double LC_Stock::getThickness() { return current().thickness; }
void LC_Stock::setThickness(double mm) { changed().thickness = mm; }
double LC_Stock::getSafeHeight() { return current().safeHeight; }
void LC_Stock::setSafeHeight(double mm) { changed().safeHeight = mm; }
RS2::StockZeroXY LC_Stock::getStockZeroXY() { return current().stockZeroXY; }
void LC_Stock::setStockZeroXY(RS2::StockZeroXY zero) { changed().stockZeroXY = zero; }
RS2::StockZeroZ LC_Stock::getStockZeroZ() { return current().stockZeroZ; }
void LC_Stock::setStockZeroZ(RS2::StockZeroZ zero) { changed().stockZeroZ = zero; }
