// The process-wide stock settings.
#include "lc_stock.h"

LC_Stock::Settings& LC_Stock::current()
{
    static Settings settings;
    return settings;
}

LC_Stock::Settings LC_Stock::snapshot() { return current(); }

void LC_Stock::restore(Settings const& settings) { current() = settings; }

std::optional<double> LC_Stock::travelHeight(LC_Device::Settings const& device, Settings const& stock)
{
    if (!device.mills()) {
        return std::nullopt;
    }
    return stock.safeHeight;
}

double LC_Stock::getWidth() { return current().width; }
void LC_Stock::setWidth(double mm) { current().width = mm; }
double LC_Stock::getHeight() { return current().height; }
void LC_Stock::setHeight(double mm) { current().height = mm; }
double LC_Stock::getThickness() { return current().thickness; }
void LC_Stock::setThickness(double mm) { current().thickness = mm; }
double LC_Stock::getSafeHeight() { return current().safeHeight; }
void LC_Stock::setSafeHeight(double mm) { current().safeHeight = mm; }
RS2::StockZeroXY LC_Stock::getStockZeroXY() { return current().stockZeroXY; }
void LC_Stock::setStockZeroXY(RS2::StockZeroXY zero) { current().stockZeroXY = zero; }
RS2::StockZeroZ LC_Stock::getStockZeroZ() { return current().stockZeroZ; }
void LC_Stock::setStockZeroZ(RS2::StockZeroZ zero) { current().stockZeroZ = zero; }
