/*
 * Checks Vector4 arithmetic and how each operation treats w, the conversions to and from Vector3
 * and indexing, the field offsets of Color and TexCoord, and Scalar functions that must equal the
 * double-precision standard functions narrowed to float.
 */
#include "math/Vector4.h"
#include "math/Color.h"
#include "math/Scalar.h"
#include "math/TexCoord.h"
#include "math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace {

void ExpectVector(const Vector4& v, float x, float y, float z, float w) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.w, w);
}

// Normalize divides x, y and z by length × w and sets w to 1: (3, 0, 4, 2) has length 5, times 2
// makes 10, giving (0.3, 0, 0.4). A zero vector divides 0 by 0, giving NaN, while w still ends as
// 1.
TEST(Vector4, NormalizeDividesByLengthTimesW) {
    struct Case {
        Vector4 in;
        float x, y, z;
    } cases[] = {
        {{3, 0, 4, 1}, 0.6f, 0, 0.8f},
        {{3, 0, 4, 2}, 0.3f, 0, 0.4f},
        {{0, -2, 0, 1}, 0, -1, 0},
    };
    for (const Case& c : cases) {
        Vector4 v = c.in;
        Vector4& self = v.Normalize();
        EXPECT_EQ(&self, &v);
        ExpectVector(v, c.x, c.y, c.z, 1.0f);
    }
    Vector4 zero(0, 0, 0, 1);
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
    EXPECT_EQ(zero.w, 1.0f);
}

// 1 + 4 + 4 = 9; the w of 9 adds nothing.
TEST(Vector4, LengthIgnoresW) {
    Vector4 v(1, 2, 2, 9);
    EXPECT_FLOAT_EQ(v.LengthSquared(), 9.0f);
    EXPECT_FLOAT_EQ(v.Length(), 3.0f);
}

// Cross, binary + and binary - return w = 1, negation keeps w, and += and /= leave a's w at 4. Dot
// leaves out w: 4 − 10 + 18 = 12.
TEST(Vector4, ArithmeticAndTheWItLeaves) {
    ExpectVector(Cross(Vector4(1, 0, 0, 1), Vector4(0, 1, 0, 1)), 0, 0, 1, 1);
    ExpectVector(Cross(Vector4(0, 0, 2, 3), Vector4(2, 0, 0, 4)), 0, 4, 0, 1);
    ExpectVector(Vector4(2, 3, 4, 7) - Vector4(1, 1, 1, 5), 1, 2, 3, 1);
    ExpectVector(-Vector4(1, -2, 3, 5), -1, 2, -3, 5);
    ExpectVector(Vector4(1, 2, 3, 0) + Vector4(10, 20, 30, 7), 11, 22, 33, 1);
    EXPECT_FLOAT_EQ(Dot(Vector4(1, 2, 3, 100), Vector4(4, -5, 6, 100)), 12.0f);

    Vector4 a(1, 2, 3, 4);
    a += Vector4(1, 1, 1, 1);
    ExpectVector(a, 2, 3, 4, 4);
    a /= 2.0f;
    ExpectVector(a, 1, 1.5f, 2, 4);
}

TEST(Vector4, ConversionsAndIndexing) {
    // A Vector3 widens with w = 1, and the cast back drops w.
    ExpectVector(Vector4(Vector3(1, 2, 3)), 1, 2, 3, 1);
    Vector3 back = static_cast<Vector3>(Vector4(4, 5, 6, 7));
    EXPECT_EQ(back.x, 4);
    EXPECT_EQ(back.y, 5);
    EXPECT_EQ(back.z, 6);

    Vector4 v(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        v[i] = static_cast<float>(i + 1);
    ExpectVector(v, 1, 2, 3, 4);
    const Vector4& cv = v;
    EXPECT_EQ(cv[3], 4.0f);

    EXPECT_EQ(Vector3::Zero.x, 0.0f);
    EXPECT_EQ(Vector3::Zero.y, 0.0f);
    EXPECT_EQ(Vector3::Zero.z, 0.0f);
}

TEST(Vector4, RecordsKeepTheirLayout) {
    Color c(10, 20, 30, 255);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.g, 20);
    EXPECT_EQ(c.b, 30);
    // a, r, g, b lie at offsets 0, 4, 8 and 12, so each channel takes four bytes.
    EXPECT_EQ(offsetof(Color, a), 0u);
    EXPECT_EQ(offsetof(Color, r), 4u);
    EXPECT_EQ(offsetof(Color, g), 8u);
    EXPECT_EQ(offsetof(Color, b), 12u);

    TexCoord t(0.25f, 0.75f);
    TexCoord copy = t;
    EXPECT_EQ(copy.u, 0.25f);
    EXPECT_EQ(copy.v, 0.75f);
}

TEST(Scalar, WidensToDoubleAndBack) {
    // Equality is exact, so each wrapper must compute in double and round to float once.
    EXPECT_EQ(Sqrt(2.0f), static_cast<float>(std::sqrt(2.0)));
    EXPECT_EQ(Fabs(-1.5f), 1.5f);
    EXPECT_EQ(Sin(0.5f), static_cast<float>(std::sin(0.5)));
    EXPECT_EQ(Cos(0.5f), static_cast<float>(std::cos(0.5)));
    EXPECT_EQ(Square(-3.0f), 9.0f);
}

} // namespace
