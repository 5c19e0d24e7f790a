// Point and direction value of the drawing core, with a validity flag standing for "no point".
#pragma once

// Carries a point or direction as three public coordinates beside a flag. The coordinates stay
// readable when the flag is off, so callers have to test it themselves. Const methods return a new
// value, while the others change the object and return it, which lets calls be chained.
class RS_Vector {
public:
    // The no-point value: (0, 0, 0), invalid.
    RS_Vector() = default;
    RS_Vector(double vx, double vy, double vz = 0.0);
    // Unit vector (cos angle, sin angle, 0).
    explicit RS_Vector(double angle);
    // (0, 0, 0) with the given validity.
    explicit RS_Vector(bool valid);

    // One argument is an angle in radians and gives a unit vector; two or three are coordinates.
    RS_Vector& set(double angle);
    RS_Vector& set(double vx, double vy, double vz = 0.0);
    RS_Vector& setPolar(double radius, double angle);
    static RS_Vector polar(double radius, double angle);

    // Explicit, so a vector can be tested in a condition but does not slip into arithmetic as 0 or
    // 1.
    explicit operator bool() const { return valid; }
    // Compares the flag, not the coordinates: v == false asks whether v is no-point.
    bool operator==(bool v) const { return valid == v; }
    bool operator!=(bool v) const { return valid != v; }

    double magnitude() const;
    double squared() const;
    double distanceTo(const RS_Vector& v) const;
    double squaredTo(const RS_Vector& v) const;
    double manhattanLength() const;
    double angle() const;
    double angleTo(const RS_Vector& v) const;
    double angleBetween(const RS_Vector& a, const RS_Vector& b) const;

    // 2D dot product (z ignored).
    double dotP(const RS_Vector& v) const;
    // 3D dot and cross products.
    static double dotP(const RS_Vector& a, const RS_Vector& b);
    static RS_Vector crossP(const RS_Vector& a, const RS_Vector& b);
    static double posInLine(const RS_Vector& start, const RS_Vector& end, const RS_Vector& pos);

    bool isInWindow(const RS_Vector& corner1, const RS_Vector& corner2) const;
    // Needs low to be at or below high on both axes; with swapped corners no point between them is
    // found. Use isInWindow for corners in unknown order.
    bool isInWindowOrdered(const RS_Vector& low, const RS_Vector& high) const;

    static RS_Vector minimum(const RS_Vector& a, const RS_Vector& b);
    static RS_Vector maximum(const RS_Vector& a, const RS_Vector& b);

    RS_Vector flipXY() const;
    RS_Vector lerp(const RS_Vector& v, double t) const;
    // Chosen only for const objects; on a non-const one the same call picks the in-place overload
    // below. This one also sets z to 0, which the other keeps.
    RS_Vector scale(const RS_Vector& factors) const;

    RS_Vector operator+(const RS_Vector& v) const;
    RS_Vector operator-(const RS_Vector& v) const;
    RS_Vector operator+(double s) const;
    RS_Vector operator-(double s) const;
    RS_Vector operator*(double s) const;
    RS_Vector operator/(double s) const;
    RS_Vector operator*(const RS_Vector& v) const;
    RS_Vector operator/(const RS_Vector& v) const;
    RS_Vector operator-() const;
    bool operator==(const RS_Vector& v) const;
    bool operator!=(const RS_Vector& v) const { return !(*this == v); }

    RS_Vector& move(const RS_Vector& offset);
    RS_Vector& operator+=(const RS_Vector& v);
    RS_Vector& operator-=(const RS_Vector& v);
    RS_Vector& operator*=(double s);
    RS_Vector& operator/=(double s);
    RS_Vector& operator*=(const RS_Vector& v);
    RS_Vector& operator/=(const RS_Vector& v);

    RS_Vector& rotate(double angle);
    // Takes the cosine and sine as a vector, so a caller turning many points by one angle computes
    // them once.
    RS_Vector& rotate(const RS_Vector& angleVector);
    RS_Vector& rotate(const RS_Vector& center, double angle);
    RS_Vector& rotate(const RS_Vector& center, const RS_Vector& angleVector);
    RS_Vector& scale(double factor);
    RS_Vector& scale(const RS_Vector& factors);
    RS_Vector& scale(const RS_Vector& center, const RS_Vector& factors);
    // Reflects about the line through the two points; returns no-point (and changes nothing) when they coincide.
    RS_Vector mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2);
    RS_Vector& toInteger();

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Writing x, y or z directly does not switch this on; set does.
    bool valid = false;
};

#include "rs_vectorsolutions.h"
