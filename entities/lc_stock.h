// CNC stock set-up shared by every drawing: size, safe travel height and zero references.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "lc_device.h"
#include "rs.h"

class LC_Stock {
public:
    // One copyable set of values; writers on worker threads take a snapshot() first.
    struct Settings {
        double width = 100.0;     // mm
        double height = 100.0;    // mm
        double thickness = 3.0;   // mm
        double safeHeight = 10.0; // Z of travel moves, mm
        RS2::StockZeroXY stockZeroXY = RS2::StockZeroCenter;
        RS2::StockZeroZ stockZeroZ = RS2::StockZeroTop;
        // The stock set-up gave these values; the defaults stand for no stock the user described.
        bool setUp = false;
    };

    LC_Stock() = default;

    static Settings snapshot();
    static void restore(Settings const& settings);
    // How many times values were set: what was made of them (a job written with them) is of the values in force
    // while the count stays.
    static std::uint64_t changes() { return changeCount(); }
    // The stock set-up placed the work on this stock: the values replaced at once (set up from then on), then every
    // listener told (the device station lays the CNC jobs on the stock from then on). GUI thread only.
    static void placeWork(Settings const& settings);
    // Told each time the set-up places the work; the number returned takes the listener off again.
    using WorkPlaced = std::function<void()>;
    static int listenWorkPlaced(WorkPlaced listener);
    static void stopListening(int listener);

    // The Z the head is raised to before it moves in X or Y outside the cuts (a job's start and end, a frame, a
    // go-to): the stock's safe height for a mill; none for a laser head, whose Z is its focus.
    static std::optional<double> travelHeight(LC_Device::Settings const& device, Settings const& stock);
    // The depths (mm below work Z0, as toolpaths count them) of the stock's top and bottom: work Z0 is the top or the
    // bottom, as the set-up chose.
    static double topDepth(Settings const& stock);
    static double bottomDepth(Settings const& stock);

    static double getWidth();
    static void setWidth(double mm);
    static double getHeight();
    static void setHeight(double mm);
    static double getThickness();
    static void setThickness(double mm);
    static double getSafeHeight();
    static void setSafeHeight(double mm);
    static RS2::StockZeroXY getStockZeroXY();
    static void setStockZeroXY(RS2::StockZeroXY zero);
    static RS2::StockZeroZ getStockZeroZ();
    static void setStockZeroZ(RS2::StockZeroZ zero);

private:
    static Settings& current();
    // The values to set, counted as a change.
    static Settings& changed();
    static std::uint64_t& changeCount();
};
