#pragma once

#include "engine/foundation/Matrix3.h"

namespace Kivo {

// A 2-D transform kept in a simple form (translations, a scale or a rotation)
// until a combination needs the full matrix. Callers often set the public fields
// directly after construction; the matrix is built from them on first use.
class Transform2D {
public:
    Matrix3 mMatrix{false};
    bool mNeedCalcMatrix = true;
    bool mComplex = false;
    bool mHaveRot = false;
    bool mHaveScale = false;
    float mTransX1 = 0, mTransY1 = 0; // applied before rotation and scale
    float mTransX2 = 0, mTransY2 = 0; // applied last
    float mScaleX = 1, mScaleY = 1;
    float mRot = 0;

    Transform2D() { Reset(); }

    void Reset();
    void Rotate(float angle);
    void Scale(float sx, float sy);
    void MakeComplex();
    void CalcMatrix();
    const Matrix3& GetMatrix() {
        CalcMatrix();
        return mMatrix;
    }
};

} // namespace Kivo
