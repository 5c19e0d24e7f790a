// The scripted GRBL machine's clock: how long its moves take, planned as the firmware documents its motion
// planner. Each linear move is a block with a nominal speed (its feed, or the rapid rate, capped so that no axis
// passes its $110/$111 rate) and an acceleration (capped so that no axis passes its $120/$121). A block is entered
// at most at the speed of its junction with the one before: the path may round the corner by the junction
// deviation ($11) at the acceleration along the junction's direction, and never beyond either block's nominal
// speed. The planner looks ahead over a buffer of 16 blocks: a block starts with the buffer full behind it and
// ends slow enough for the buffered rest to stop in time. Commands that wait for the motion (spindle and coolant
// words) and the end of the program let the machine come to rest. Only X and Y are planned.
#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

class GrblPlannerClock {
public:
    static constexpr int kBufferBlocks = 16;

    struct Limits {
        double rate[2] = {500.0, 500.0};       // mm/min
        double acceleration[2] = {10.0, 10.0}; // mm/s²
        double junctionDeviation = 0.01;       // mm
    };

    void setLimits(const Limits& l) { limits = l; }
    void reset()
    {
        blocks.clear();
        elapsed = 0.0;
        entry = 0.0;
        hasPrevious = false;
    }

    // A linear move between two points at a feed in mm/min, or at the rapid rate.
    void add(const double from[2], const double to[2], bool rapid, double feed)
    {
        const double dx = to[0] - from[0];
        const double dy = to[1] - from[1];
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-6)
            return;
        const double unit[2] = {dx / length, dy / length};
        Block b;
        b.length = length;
        const double rates[2] = {limits.rate[0] / 60.0, limits.rate[1] / 60.0};
        b.nominal = capped(rates, unit);
        if (!rapid && feed > 0.0)
            b.nominal = std::min(b.nominal, feed / 60.0);
        b.acceleration = capped(limits.acceleration, unit);
        b.maxEntry = 0.0;
        if (hasPrevious) {
            const double cosTheta = -(previous[0] * unit[0] + previous[1] * unit[1]);
            if (cosTheta <= -0.999999) {
                b.maxEntry = std::numeric_limits<double>::infinity();
            } else if (cosTheta < 0.999999) {
                double junction[2] = {unit[0] - previous[0], unit[1] - previous[1]};
                const double norm = std::sqrt(junction[0] * junction[0] + junction[1] * junction[1]);
                junction[0] /= norm;
                junction[1] /= norm;
                const double a = capped(limits.acceleration, junction);
                const double sinHalf = std::sqrt(0.5 * (1.0 - cosTheta));
                b.maxEntry = std::sqrt(a * limits.junctionDeviation * sinHalf / (1.0 - sinHalf));
            }
            if (!blocks.empty())
                b.maxEntry = std::min(b.maxEntry, blocks.back().nominal);
            else
                b.maxEntry = std::min(b.maxEntry, lastNominal);
            b.maxEntry = std::min(b.maxEntry, b.nominal);
        }
        previous[0] = unit[0];
        previous[1] = unit[1];
        lastNominal = b.nominal;
        hasPrevious = true;
        blocks.push_back(b);
        while (static_cast<int>(blocks.size()) > kBufferBlocks)
            runFirst();
    }

    // The machine waits for its motion to end.
    void comeToRest()
    {
        while (!blocks.empty())
            runFirst();
        hasPrevious = false;
        entry = 0.0;
    }

    // Seconds of the motion so far, the buffered blocks run to rest.
    double seconds() const
    {
        GrblPlannerClock copy = *this;
        copy.comeToRest();
        return copy.elapsed;
    }

private:
    struct Block {
        double length = 0.0;
        double nominal = 0.0;
        double acceleration = 0.0;
        double maxEntry = 0.0;
    };

    static double capped(const double perAxis[2], const double unit[2])
    {
        double value = std::numeric_limits<double>::infinity();
        for (int i = 0; i < 2; ++i) {
            if (std::fabs(unit[i]) > 1e-12)
                value = std::min(value, perAxis[i] / std::fabs(unit[i]));
        }
        return value;
    }

    void runFirst()
    {
        // Backwards from rest at the buffer's end, then forwards from the block's own entry.
        double next = 0.0;
        for (std::size_t i = blocks.size(); i-- > 1;)
            next =
                std::min(blocks[i].maxEntry, std::sqrt(next * next + 2.0 * blocks[i].acceleration * blocks[i].length));
        const Block& b = blocks.front();
        double exit = std::min({next, b.nominal, std::sqrt(entry * entry + 2.0 * b.acceleration * b.length)});
        // Time by small steps of distance: speed up, cruise, slow down, as the stepper would see it.
        const int steps = 200;
        const double ds = b.length / steps;
        double t = 0.0;
        for (int k = 0; k < steps; ++k) {
            const double s0 = k * ds;
            const double s1 = s0 + ds;
            auto speedAt = [&](double s) {
                const double up = std::sqrt(entry * entry + 2.0 * b.acceleration * s);
                const double down = std::sqrt(exit * exit + 2.0 * b.acceleration * (b.length - s));
                return std::min({up, down, b.nominal});
            };
            const double v0 = speedAt(s0);
            const double v1 = speedAt(s1);
            // Uniform acceleration over the step: ds over the mean speed.
            t += v0 + v1 > 0.0 ? 2.0 * ds / (v0 + v1) : 0.0;
        }
        elapsed += t;
        entry = exit;
        blocks.pop_front();
    }

    Limits limits;
    std::deque<Block> blocks;
    double elapsed = 0.0;
    double entry = 0.0;
    double previous[2] = {0.0, 0.0};
    double lastNominal = 0.0;
    bool hasPrevious = false;
};
