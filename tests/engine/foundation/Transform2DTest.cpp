#include "engine/foundation/Matrix3.h"
#include "engine/foundation/Transform2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kivo;

namespace {
void ExpectNear(const Matrix3& a, const Matrix3& b) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-6f) << "index " << i;
}
} // namespace

TEST(Matrix3Test, OperationsPreMultiply) {
    Matrix3 m;
    m.Scale(2, 3);
    m.Translate(10, 20); // applied after the scale
    float x, y;
    m.TransformPoint(1, 1, x, y);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 23);

    Matrix3 r;
    r.Rotate(float(M_PI / 2)); // rows (cos, sin), (-sin, cos)
    r.TransformPoint(1, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-6f);
    EXPECT_NEAR(y, -1, 1e-6f);

    Matrix3 a(false), b(false);
    for (int i = 0; i < 9; ++i) a.m[i] = float(i + 1), b.m[i] = float(9 - i);
    const Matrix3 p = a.Multiply(b);
    EXPECT_FLOAT_EQ(p.m[0], 1 * 9 + 2 * 6 + 3 * 3);
    EXPECT_FLOAT_EQ(p.m[5], 4 * 7 + 5 * 4 + 6 * 1);
    float z;
    a.TransformVector3(1, 0, 1, x, y, z);
    EXPECT_FLOAT_EQ(z, 7 + 9);
}

TEST(Transform2DTest, SimpleFormsMapPoints) {
    Transform2D scaled;
    scaled.mTransX1 = 5;
    scaled.mTransX2 = 1;
    scaled.mTransY2 = 2;
    scaled.mScaleX = 2;
    scaled.mScaleY = 3;
    scaled.mHaveScale = true;
    float x, y;
    scaled.GetMatrix().TransformPoint(1, 1, x, y); // S p + t1 + t2
    EXPECT_FLOAT_EQ(x, 2 + 5 + 1);
    EXPECT_FLOAT_EQ(y, 3 + 0 + 2);

    Transform2D rotated;
    rotated.mTransX1 = 1;
    rotated.Rotate(float(M_PI));
    rotated.GetMatrix().TransformPoint(1, 0, x, y); // R (p + t1)
    EXPECT_NEAR(x, -2, 1e-5f);
    EXPECT_NEAR(y, 0, 1e-5f);
}

TEST(Transform2DTest, RotationsAccumulate) {
    Transform2D twice, once;
    twice.Rotate(0.5f);
    twice.Rotate(0.5f);
    once.Rotate(1.0f);
    EXPECT_FALSE(twice.mComplex);
    ExpectNear(twice.GetMatrix(), once.GetMatrix());
}

TEST(Transform2DTest, WhenScaleStaysSimple) {
    struct Case { const char* name; float sx, sy; bool complex; };
    const Case kCases[] = {
        {"positive", 2, 3, false}, {"mirror", -1, 1, false}, {"negative x", -2, 1, true}, {"negative y", 1, -1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Transform2D t;
        t.Scale(c.sx, c.sy);
        EXPECT_EQ(t.mComplex, c.complex);
        float x, y;
        t.GetMatrix().TransformPoint(1, 1, x, y);
        EXPECT_FLOAT_EQ(x, c.sx);
        EXPECT_FLOAT_EQ(y, c.sy);
    }
    Transform2D moved;
    moved.mTransX1 = 1;
    moved.Scale(2, 2);
    EXPECT_TRUE(moved.mComplex);
}

TEST(Transform2DTest, ScaleAfterRotateGoesComplex) {
    Transform2D t;
    t.Rotate(0.3f);
    t.Scale(2, 2);
    EXPECT_TRUE(t.mComplex);
    Matrix3 expected;
    expected.Rotate(0.3f);
    expected.Scale(2, 2);
    ExpectNear(t.GetMatrix(), expected);
    t.Rotate(0.2f); // later calls change only the matrix
    EXPECT_FLOAT_EQ(t.mRot, 0.3f);
    expected.Rotate(0.2f);
    ExpectNear(t.GetMatrix(), expected);
}
