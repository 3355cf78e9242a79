#pragma once

namespace Kivo {

float SinF(float angle);
float CosF(float angle);

// A 3x3 matrix of floats, row major: element (row i, column j) at index 3i + j.
// Points are column vectors (x, y, 1); an affine translation sits at indices 2 and 5.
class Matrix3 {
public:
    float m[9];

    Matrix3() { LoadIdentity(); }
    // The identity only when asked; otherwise the contents are left as they are.
    explicit Matrix3(bool loadIdentity) {
        if (loadIdentity) LoadIdentity();
    }

    void LoadIdentity();
    void CopyFrom(const Matrix3& other) { *this = other; }

    float& operator[](int index) { return m[index]; }
    float operator[](int index) const { return m[index]; }

    // this x other
    Matrix3 Multiply(const Matrix3& other) const;
    Matrix3 operator*(const Matrix3& other) const { return Multiply(other); }

    // Uses the first two rows only.
    void TransformPoint(float x, float y, float& outX, float& outY) const;
    void TransformVector3(float x, float y, float z, float& outX, float& outY, float& outZ) const;

    // Each pre-multiplies, so it applies after what the matrix already does.
    void Translate(float tx, float ty);
    void Rotate(float angle);
    void Scale(float sx, float sy);
};

} // namespace Kivo
