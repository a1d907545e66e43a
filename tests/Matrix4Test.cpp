/*
 * Tests the 4x4 float matrix, which is used with row vectors: a point transforms as p times M, so
 * in the product A times B, A acts first. The checks cover the constructor's row order, the signs
 * of the three axis rotations, and how translation moves points with w = 1 but not directions with
 * w = 0. They also cover products whose output is one of the inputs.
 */
#include "math/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kHalfPi = 1.57079632679489661923f;

// The tolerance absorbs the small nonzero float cosine of a quarter turn.
void ExpectNear(const Vector4& v, float x, float y, float z, float w) {
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
    EXPECT_NEAR(v.w, w, 1e-6f);
}

// The comparison is exact, because writing the product into an operand must give the same bits as
// writing it to a separate matrix.
void ExpectEqual(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(a.m[i][j], b.m[i][j]) << "entry " << i << "," << j;
}

// Entries 1 to 16 in row order show in each check which row and column an entry came from.
Matrix4 Counting() {
    return Matrix4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

TEST(Matrix4, ConstructorTakesRowsInOrder) {
    Matrix4 m = Counting();
    EXPECT_EQ(m.m[0][3], 4);
    EXPECT_EQ(m.m[1][2], 7);
    EXPECT_EQ(m.m[3][0], 13);
    m.Fill(-2.5f);
    for (auto& row : m.m)
        for (float e : row)
            EXPECT_EQ(e, -2.5f);
}

// With these matrices a positive angle turns +x towards +z about y, but +y
// towards -z about x and +x towards -y about z (the camera builds its view
// from the same functions, so the directions are kept as they are).
TEST(Matrix4, QuarterTurnsMoveTheAxes) {
    struct Case {
        Matrix4 rotation;
        Vector4 point;
        float x, y, z;
    } cases[] = {
        {Matrix4::RotationY(kHalfPi), {1, 0, 0, 1}, 0, 0, 1},
        {Matrix4::RotationX(kHalfPi), {0, 1, 0, 1}, 0, 0, -1},
        {Matrix4::RotationZ(kHalfPi), {1, 0, 0, 1}, 0, -1, 0},
        {Matrix4::RotationY(kHalfPi), {0, 0, 1, 1}, -1, 0, 0},
    };
    // Each quarter turn sends a unit axis onto another axis and leaves w at 1.
    for (const Case& c : cases)
        ExpectNear(c.point * c.rotation, c.x, c.y, c.z, 1);
}

TEST(Matrix4, RotationsFollowTheRowVectorSigns) {
    const float t = 0.3f, c = std::cos(t), s = std::sin(t);
    const float x = 1, y = 2, z = 3;
    Vector4 p(x, y, z, 1);
    // For RotationX, y' = y cos t + z sin t and z' = -y sin t + z cos t. At t = pi/2 this sends +y
    // to -z, as in the quarter-turn test.
    ExpectNear(p * Matrix4::RotationX(t), x, y * c + z * s, -y * s + z * c, 1);
    ExpectNear(p * Matrix4::RotationY(t), x * c - z * s, y, x * s + z * c, 1);
    ExpectNear(p * Matrix4::RotationZ(t), x * c + y * s, -x * s + y * c, z, 1);
}

TEST(Matrix4, TranslationMovesPointsOnly) {
    Matrix4 t = Matrix4::Translation(Vector3(1, 2, 3));
    ExpectNear(Vector4(0, 0, 0, 1) * t, 1, 2, 3, 1);
    // A direction with w = 0 picks up none of the translation row.
    ExpectNear(Vector4(4, 5, 6, 0) * t, 4, 5, 6, 0);

    Vector4 p(1, 1, 1, 1);
    p *= t;
    ExpectNear(p, 2, 3, 4, 1);
}

TEST(Matrix4, ProductMayOverwriteEitherOperand) {
    Matrix4 a = Counting(), b = Matrix4::RotationZ(0.7f), separate;
    Multiply(a, b, separate);
    // Row 1 of the product is (5, 6, 7, 8) times b. In RotationZ, column 0 has zeros in rows 2 and
    // 3, so only two terms remain.
    EXPECT_FLOAT_EQ(separate.m[1][0], 5 * b.m[0][0] + 6 * b.m[1][0]);

    Matrix4 left = a;
    // Written into its own left operand, the product must still match, so Multiply cannot
    // overwrite entries it still has to read.
    Multiply(left, b, left);
    ExpectEqual(left, separate);
    Matrix4 right = b;
    Multiply(a, right, right);
    ExpectEqual(right, separate);

    Matrix4 identity = Matrix4::Identity(), same;
    Multiply(a, identity, same);
    ExpectEqual(same, a);
}

TEST(Matrix4, ChainsActLeftToRight) {
    Matrix4 both;
    Multiply(Matrix4::Translation(Vector3(1, 0, 0)), Matrix4::RotationY(kHalfPi), both);
    // Translated to (2, 0, 0) first, then turned onto +z.
    ExpectNear(Vector4(1, 0, 0, 1) * both, 0, 0, 2, 1);
}

} // namespace
