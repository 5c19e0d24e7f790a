// Ordered list of vector results with a tangency flag.
#include "rs_vectorsolutions.h"

#include "rs_constants.h"

#include <cmath>
#include <stdexcept>

namespace {
// Start of the squared minimum in getClosestDistance; any real squared distance is below it.
constexpr double kSquaredStart = 1e20;
} // namespace

// Keeps vectors in order, where an entry marked invalid stands for no point and still takes up a
// position. Index access comes in two manners: get, set and removeAt tolerate a bad index, while
// at throws. Searches and transforms skip invalid entries but leave them in place, so positions
// stay the same. The tangent flag belongs to the whole list and is reset by clear.
RS_VectorSolutions::RS_VectorSolutions(const std::vector<RS_Vector>& vectors) : vector(vectors) {}

RS_VectorSolutions::RS_VectorSolutions(std::initializer_list<RS_Vector> list) : vector(list) {}

RS_VectorSolutions::RS_VectorSolutions(int n) : vector(n > 0 ? static_cast<size_t>(n) : 0u, RS_Vector(false)) {}

// Entries that fit in the new size are kept and new ones are invalid. Zero or a negative n empties
// the list without touching the tangent flag.
void RS_VectorSolutions::alloc(int n) { resize(n > 0 ? static_cast<size_t>(n) : 0u); }

void RS_VectorSolutions::resize(size_t n) { vector.resize(n, RS_Vector(false)); }

void RS_VectorSolutions::clear()
{
    vector.clear();
    tangent = false;
}

RS_Vector RS_VectorSolutions::get(int i) const
{
    // The index is checked while still signed, so -1 or a position past the end gives an invalid
    // vector, and callers must test valid.
    if (i < 0 || i >= getNumber())
        return RS_Vector(false);
    return vector[static_cast<size_t>(i)];
}

const RS_Vector& RS_VectorSolutions::at(int i) const
{
    if (i < 0)
        throw std::out_of_range("RS_VectorSolutions::at: negative index");
    return vector.at(static_cast<size_t>(i));
}

RS_Vector& RS_VectorSolutions::at(int i)
{
    if (i < 0)
        throw std::out_of_range("RS_VectorSolutions::at: negative index");
    return vector.at(static_cast<size_t>(i));
}

bool RS_VectorSolutions::hasValid() const
{
    for (const RS_Vector& v : vector)
        if (v.valid)
            return true;
    return false;
}

// With two entries, set(4, v) grows the list to five, so positions 2, 3 and 4 all hold v; a
// negative i changes nothing.
void RS_VectorSolutions::set(int i, const RS_Vector& v)
{
    if (i < 0)
        return;
    const size_t index = static_cast<size_t>(i);
    if (index < vector.size())
        vector[index] = v;
    else
        vector.resize(index + 1, v);
}

void RS_VectorSolutions::push_back(const RS_Vector& v) { vector.push_back(v); }

void RS_VectorSolutions::push_back(const RS_VectorSolutions& other)
{
    vector.insert(vector.end(), other.vector.begin(), other.vector.end());
}

void RS_VectorSolutions::removeAt(int i)
{
    if (i < 0 || i >= getNumber())
        return;
    // Later entries move down by one, so a loop that removes several must run from the back.
    vector.erase(vector.begin() + i);
}

RS_Vector RS_VectorSolutions::getClosest(const RS_Vector& coord, double* dist, int* index) const
{
    // Holds a squared distance during the loop, so with no match dist gets the square root of
    // NoDistance. The index is 0 then too, so the valid flag of the result is what tells a miss
    // from a hit at position 0.
    double best = RS_Const::NoDistance;
    RS_Vector result(false);
    int bestIndex = 0;
    for (size_t i = 0; i < vector.size(); ++i) {
        if (!vector[i].valid)
            continue;
        const double d2 = coord.squaredTo(vector[i]);
        // Strictly less, so of equally near entries the first one wins.
        if (d2 < best) {
            best = d2;
            result = vector[i];
            bestIndex = static_cast<int>(i);
        }
    }
    if (dist)
        *dist = std::sqrt(best);
    if (index)
        *index = bestIndex;
    return result;
}

double RS_VectorSolutions::getClosestDistance(const RS_Vector& coord, int counts) const
{
    size_t n = vector.size();
    // With five entries, counts 2 looks at the first two, while 9 or -1 looks at all five; 0
    // leaves nothing to search and gives NoDistance.
    if (counts >= 0 && static_cast<size_t>(counts) < n)
        n = static_cast<size_t>(counts);
    if (n == 0)
        return RS_Const::NoDistance;
    double best = kSquaredStart;
    bool found = false;
    for (size_t i = 0; i < n; ++i) {
        if (!vector[i].valid)
            continue;
        found = true;
        const double d2 = coord.squaredTo(vector[i]);
        if (d2 < best)
            best = d2;
    }
    return found ? std::sqrt(best) : RS_Const::NoDistance;
}

void RS_VectorSolutions::rotate(double angle)
{
    const RS_Vector angleVector(angle);
    for (RS_Vector& v : vector)
        if (v.valid)
            v.rotate(angleVector);
}

void RS_VectorSolutions::rotate(const RS_Vector& angleVector)
{
    for (RS_Vector& v : vector)
        if (v.valid)
            v.rotate(angleVector);
}

void RS_VectorSolutions::rotate(const RS_Vector& center, double angle)
{
    const RS_Vector angleVector(angle);
    for (RS_Vector& v : vector)
        if (v.valid)
            v.rotate(center, angleVector);
}

void RS_VectorSolutions::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    for (RS_Vector& v : vector)
        if (v.valid)
            v.rotate(center, angleVector);
}

void RS_VectorSolutions::move(const RS_Vector& offset)
{
    for (RS_Vector& v : vector)
        if (v.valid)
            v.move(offset);
}

void RS_VectorSolutions::scale(const RS_Vector& factors)
{
    for (RS_Vector& v : vector)
        if (v.valid)
            v.scale(factors);
}

void RS_VectorSolutions::scale(const RS_Vector& center, const RS_Vector& factors)
{
    for (RS_Vector& v : vector)
        if (v.valid)
            v.scale(center, factors);
}

// Invalid entries are flipped too, so each position matches the source list; the copy starts with
// tangent false.
RS_VectorSolutions RS_VectorSolutions::flipXY() const
{
    RS_VectorSolutions flipped;
    flipped.vector.reserve(vector.size());
    for (const RS_Vector& v : vector)
        flipped.vector.push_back(v.flipXY());
    return flipped;
}
