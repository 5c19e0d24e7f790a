// Affine matrices and classified transforms: composition order, fixed centres, inversion, exact quarter turns.
#include "rs_matrix.h"
#include "rs_constants.h"
#include "rs_transform.h"
#include "test_vector_support.h"

#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The order in which the six arguments are drawn is up to the compiler, so one seed may give
// different matrices on different builds. The result can be singular, so test it before inverting.
RS_Matrix randomMatrix(std::mt19937& rng)
{
    std::uniform_real_distribution<double> d(-3.0, 3.0);
    return RS_Matrix(d(rng), d(rng), d(rng), d(rng), d(rng), d(rng));
}
} // namespace

TEST(RS_Matrix, MapTranslateMoveRotate)
{
    EXPECT_TRUE(vectorNear(RS_Matrix().map(RS_Vector(3, 4)), RS_Vector(3, 4)));
    RS_Matrix r;
    r.rotate(RS_Const::HalfPi);
    EXPECT_TRUE(vectorNear(r.map(RS_Vector(1, 0)), RS_Vector(0, 1)));

    RS_Matrix a, b;
    a.translate(RS_Vector(1, 2));
    b.move(RS_Vector(1, 2));
    // From the identity the two agree; they differ once the matrix holds a rotation.
    EXPECT_EQ(a, b);

    // translate works in the matrix's own axes, so (1, 0) is turned into (0, 1) before it is
    // added. move adds to the offset directly and leaves dx at exactly 1.
    RS_Matrix t = r;
    t.translate(RS_Vector(1, 0));
    EXPECT_NEAR(t.dx(), 0.0, 1e-15);
    EXPECT_NEAR(t.dy(), 1.0, 1e-15);
    RS_Matrix m = r;
    m.move(RS_Vector(1, 0));
    EXPECT_EQ(m.dx(), 1.0);
    EXPECT_EQ(m.dy(), 0.0);

    RS_Matrix s;
    s.setPos(RS_Vector(5, 6));
    // The later scale acts on the point first and leaves the offset alone: 1·2 + 5 = 7 and 1·3 + 6
    // = 9.
    s.scale(RS_Vector(2, 3));
    EXPECT_TRUE(vectorNear(s.map(RS_Vector(1, 1)), RS_Vector(7, 9)));
    // applyMatrix carries z through, while map returns a flat point.
    EXPECT_TRUE(vectorNear(s.applyMatrix(RS_Vector(1, 1, 4)), RS_Vector(7, 9, 4)));
    EXPECT_TRUE(vectorNear(s.map(RS_Vector(1, 1, 4)), RS_Vector(7, 9, 0)));
}

TEST(RS_Matrix, RotateAndScaleKeepTheCentreFixed)
{
    // The centre maps where it mapped before the operation, from the identity and from a general matrix.
    std::mt19937 rng(7);
    const RS_Vector centres[] = {RS_Vector(1, 0), RS_Vector(-2.5, 4), RS_Vector(0, 0)};
    for (const RS_Matrix& start : {RS_Matrix(), randomMatrix(rng), randomMatrix(rng)}) {
        for (const RS_Vector& c : centres) {
            RS_Matrix rotated = start;
            rotated.rotate(c, 0.7);
            // The comparison is with start.map(c), not with c, because a general start matrix
            // moves the centre itself.
            EXPECT_TRUE(vectorNear(rotated.map(c), start.map(c), 1e-12));
            RS_Matrix scaled = start;
            scaled.scale(c, RS_Vector(2, -0.5));
            EXPECT_TRUE(vectorNear(scaled.map(c), start.map(c), 1e-12));
        }
    }
    // A half turn about (1, 0) sends (3, 0) to (−1, 0) and keeps (1, 0).
    RS_Matrix half;
    half.rotate(RS_Vector(1, 0), RS_Const::Pi);
    EXPECT_TRUE(vectorNear(half.map(RS_Vector(1, 0)), RS_Vector(1, 0), 1e-12));
    EXPECT_TRUE(vectorNear(half.map(RS_Vector(3, 0)), RS_Vector(-1, 0), 1e-12));
    // Scaling by 2 about (1, 1) sends (2, 3) to (3, 5).
    RS_Matrix doubled;
    doubled.scale(RS_Vector(1, 1), RS_Vector(2, 2));
    EXPECT_TRUE(vectorNear(doubled.map(RS_Vector(2, 3)), RS_Vector(3, 5)));
    // The rotation happens before the existing transform.
    RS_Matrix moved;
    moved.move(RS_Vector(10, 0));
    moved.rotate(RS_Vector(1, 0), RS_Const::HalfPi);
    // The quarter turn about (1, 0) takes (2, 0) to (1, 1), and the earlier move then adds 10 to
    // x.
    EXPECT_TRUE(vectorNear(moved.map(RS_Vector(2, 0)), RS_Vector(11, 1), 1e-12));
}

TEST(RS_Matrix, CompositionAndInverse)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> d(-5.0, 5.0);
    for (int i = 0; i < 50; ++i) {
        const RS_Matrix a = randomMatrix(rng);
        const RS_Matrix b = randomMatrix(rng);
        const RS_Vector p(d(rng), d(rng));
        // In a * b the left matrix is applied first, the reverse of the usual column-vector
        // notation.
        EXPECT_TRUE(vectorNear((a * b).map(p), b.map(a.map(p)), 1e-9));
        RS_Matrix c = a;
        c *= b;
        // Exact equality: the compound form must run the same arithmetic as the product, not just
        // come close.
        EXPECT_EQ(c, a * b);
        EXPECT_FALSE(a != a);
        EXPECT_NE(a == b, a != b);
        // A random matrix may be singular or nearly so. The first is skipped; the second magnifies
        // rounding errors, hence the wider tolerance below.
        if (a.isInvertible()) {
            bool ok = false;
            const RS_Matrix inv = a.inverted(&ok);
            EXPECT_TRUE(ok);
            EXPECT_TRUE(vectorNear(inv.map(a.map(p)), p, 1e-6));
        }
    }

    bool ok = true;
    // The determinant is 1·2 - 1·2 = 0. Inversion then returns the identity, which looks like a
    // usable result, so callers have to read ok.
    const RS_Matrix singular(1, 1, 2, 2, 3, 4);
    EXPECT_FALSE(singular.isInvertible());
    EXPECT_EQ(singular.inverted(&ok), RS_Matrix());
    EXPECT_FALSE(ok);
    EXPECT_EQ(RS_Matrix(2, 0, 0, 2, 0, 0).determinant(), 4.0);
}

TEST(RS_Matrix, ShearAndPainterTransform)
{
    RS_Matrix m;
    m.shear(0.1, 0.2);
    // Increments are single-precision values.
    EXPECT_EQ(m.m12(), static_cast<double>(static_cast<float>(0.2)));
    EXPECT_EQ(m.m21(), static_cast<double>(static_cast<float>(0.1)));
    EXPECT_EQ(m.m11(), 1.0);

    // The second and third constructor arguments arrive as m21 and m12. QTransform computes x' =
    // m11·x + m21·y + dx, so (1, 1) maps to (1 + 2 + 5, 3 + 4 + 6) = (8, 13).
    const RS_Matrix a(1, 2, 3, 4, 5, 6);
    const QTransform q = a.toSkMatrix();
    EXPECT_EQ(q.m11(), 1.0);
    EXPECT_EQ(q.m12(), 3.0);
    EXPECT_EQ(q.m21(), 2.0);
    EXPECT_EQ(q.m22(), 4.0);
    EXPECT_EQ(q.dx(), 5.0);
    EXPECT_EQ(q.dy(), 6.0);
    EXPECT_EQ(q.type(), QTransform::TxShear);
}

TEST(RS_Transform, QuarterTurnsAreExact)
{
    RS_Transform t;
    t.rotate(90);
    // Exact comparison on purpose: the cosine of π/2 in doubles is about 6e-17, not 0, so plain
    // trigonometry would fail here and in the zero-tolerance checks below.
    EXPECT_EQ(t.m11(), 0.0);
    EXPECT_EQ(t.m12(), 1.0);
    EXPECT_EQ(t.m21(), -1.0);
    EXPECT_EQ(t.m22(), 0.0);
    EXPECT_TRUE(vectorNear(t.map(RS_Vector(1, 0)), RS_Vector(0, 1), 0.0));
    EXPECT_EQ(t.type(), RS_Transform::TypeRotate);

    RS_Transform u;
    u.rotate(-90);
    EXPECT_TRUE(vectorNear(u.map(RS_Vector(1, 0)), RS_Vector(0, -1), 0.0));
    RS_Transform h;
    h.rotate(180);
    EXPECT_TRUE(vectorNear(h.map(RS_Vector(1, 2)), RS_Vector(-1, -2), 0.0));
}

TEST(RS_Transform, CompositionAppliesLastOperationFirst)
{
    RS_Transform t;
    t.translate(5, 0);
    EXPECT_EQ(t.type(), RS_Transform::TypeTranslate);
    t.rotateRadians(RS_Const::HalfPi);
    // The rotation was added last but acts first: (1, 0) turns to (0, 1), then moves by 5.
    EXPECT_TRUE(vectorNear(t.map(RS_Vector(1, 0)), RS_Vector(5, 1), 1e-12));

    // Translate after a rotation moves along the turned axes.
    RS_Transform r;
    r.rotate(90);
    r.translate(1, 0);
    EXPECT_TRUE(vectorNear(r.map(RS_Vector(0, 0)), RS_Vector(0, 1), 0.0));

    RS_Transform s;
    EXPECT_EQ(s.type(), RS_Transform::TypeIdentity);
    s.scale(2, 3);
    EXPECT_EQ(s.type(), RS_Transform::TypeScale);
    s.translate(1, 1);
    // The translation comes first, giving (2, 2), and the scale then makes it (4, 6).
    EXPECT_TRUE(vectorNear(s.map(RS_Vector(1, 1)), RS_Vector(4, 6), 0.0));
    s.rotate(90);
    // Three steps in reverse order of the calls: the turn gives (0, 1), the translation (1, 2),
    // the scale (2, 6).
    EXPECT_TRUE(vectorNear(s.map(RS_Vector(1, 0)), RS_Vector(2, 6), 1e-12));

    RS_Transform sh;
    sh.shear(0.5, 0);
    EXPECT_EQ(sh.type(), RS_Transform::TypeShear);
    // Horizontal shear adds 0.5·y to x, so (0, 2) moves to x = 1 and keeps its y.
    EXPECT_TRUE(vectorNear(sh.map(RS_Vector(0, 2)), RS_Vector(1, 2), 0.0));

    // Operations that change nothing leave the identity.
    RS_Transform none;
    none.translate(0, 0).scale(1, 1).shear(0, 0).rotate(0).rotateRadians(0);
    EXPECT_EQ(none.type(), RS_Transform::TypeIdentity);
    // A full turn reclassifies back to no rotation.
    RS_Transform back;
    back.rotate(90).rotate(-90);
    EXPECT_EQ(back.type(), RS_Transform::TypeIdentity);
}
