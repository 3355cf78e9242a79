#include "engine/foundation/Matrix3.h"

#include <cmath>

namespace Kivo {

float SinF(float angle) { return float(std::sin(double(angle))); }
float CosF(float angle) { return float(std::cos(double(angle))); }

void Matrix3::LoadIdentity() {
    for (int i = 0; i < 9; ++i) m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

Matrix3 Matrix3::Multiply(const Matrix3& other) const {
    Matrix3 result(false);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.m[3 * i + j] = m[3 * i] * other.m[j] + m[3 * i + 1] * other.m[3 + j] + m[3 * i + 2] * other.m[6 + j];
    return result;
}

void Matrix3::TransformPoint(float x, float y, float& outX, float& outY) const {
    const float nx = m[0] * x + m[1] * y + m[2];
    const float ny = m[3] * x + m[4] * y + m[5];
    outX = nx;
    outY = ny;
}

void Matrix3::TransformVector3(float x, float y, float z, float& outX, float& outY, float& outZ) const {
    const float nx = m[0] * x + m[1] * y + m[2] * z;
    const float ny = m[3] * x + m[4] * y + m[5] * z;
    const float nz = m[6] * x + m[7] * y + m[8] * z;
    outX = nx;
    outY = ny;
    outZ = nz;
}

void Matrix3::Translate(float tx, float ty) {
    Matrix3 t;
    t.m[2] = tx;
    t.m[5] = ty;
    *this = t.Multiply(*this);
}

void Matrix3::Rotate(float angle) {
    const float c = CosF(angle);
    const float s = SinF(angle);
    Matrix3 r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[3] = -s;
    r.m[4] = c;
    *this = r.Multiply(*this);
}

void Matrix3::Scale(float sx, float sy) {
    Matrix3 s;
    s.m[0] = sx;
    s.m[4] = sy;
    *this = s.Multiply(*this);
}

} // namespace Kivo
