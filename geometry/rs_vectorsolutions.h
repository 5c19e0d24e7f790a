// Small ordered list of vectors with a tangency flag: the result of intersections and nearest-point searches.
#pragma once

#include "rs_vector.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

class RS_VectorSolutions {
public:
    RS_VectorSolutions() = default;
    RS_VectorSolutions(const std::vector<RS_Vector>& vectors);
    RS_VectorSolutions(std::initializer_list<RS_Vector> list);
    // n no-point vectors.
    explicit RS_VectorSolutions(int n);

    void alloc(int n);
    void resize(std::size_t n);
    void clear();

    RS_Vector get(int i) const;
    const RS_Vector& at(int i) const;
    RS_Vector& at(int i);
    const RS_Vector& operator[](int i) const { return vector[i]; }
    RS_Vector& operator[](int i) { return vector[i]; }
    int getNumber() const { return static_cast<int>(vector.size()); }
    std::size_t size() const { return vector.size(); }
    bool empty() const { return vector.empty(); }
    bool hasValid() const;

    // Replaces entry i; past the end, appends copies of v until there are i + 1 entries.
    void set(int i, const RS_Vector& v);
    void push_back(const RS_Vector& v);
    void push_back(const RS_VectorSolutions& other);
    void removeAt(int i);

    std::vector<RS_Vector>::const_iterator begin() const { return vector.begin(); }
    std::vector<RS_Vector>::const_iterator end() const { return vector.end(); }
    std::vector<RS_Vector>::iterator begin() { return vector.begin(); }
    std::vector<RS_Vector>::iterator end() { return vector.end(); }
    const std::vector<RS_Vector>& getVector() const { return vector; }

    void setTangent(bool t) { tangent = t; }
    bool isTangent() const { return tangent; }

    // Nearest valid vector; dist gets its distance (1e5 when none), index its position (0 when none).
    RS_Vector getClosest(const RS_Vector& coord, double* dist = nullptr, int* index = nullptr) const;
    // Distance to the nearest valid vector among the first counts entries (all when counts < 0).
    double getClosestDistance(const RS_Vector& coord, int counts = -1) const;

    // These act on valid entries only.
    void rotate(double angle);
    void rotate(const RS_Vector& angleVector);
    void rotate(const RS_Vector& center, double angle);
    void rotate(const RS_Vector& center, const RS_Vector& angleVector);
    void move(const RS_Vector& offset);
    void scale(const RS_Vector& factors);
    void scale(const RS_Vector& center, const RS_Vector& factors);

    RS_VectorSolutions flipXY() const;

private:
    std::vector<RS_Vector> vector;
    bool tangent = false;
};
