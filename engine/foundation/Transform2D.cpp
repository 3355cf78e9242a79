#include "engine/foundation/Transform2D.h"

namespace Kivo {

void Transform2D::Reset() {
    mNeedCalcMatrix = true;
    mComplex = false;
    mTransX1 = mTransY1 = 0;
    mTransX2 = mTransY2 = 0;
    mScaleX = mScaleY = 1;
    mRot = 0;
    mHaveRot = false;
    mHaveScale = false;
}

void Transform2D::Rotate(float angle) {
    if (mComplex) {
        mMatrix.Rotate(angle);
    } else if (!mHaveScale) {
        mRot += angle;
        mNeedCalcMatrix = true;
        mHaveRot = true;
    } else {
        MakeComplex();
        mMatrix.Rotate(angle);
    }
}

void Transform2D::Scale(float sx, float sy) {
    if (mComplex) {
        mMatrix.Scale(sx, sy);
        return;
    }
    const bool mirrorOrPositive = sx >= 0 || sx * mScaleX == -1.0f;
    if (!mHaveRot && mTransX1 == 0 && mTransY1 == 0 && mirrorOrPositive && sy >= 0) {
        mScaleX *= sx;
        mScaleY *= sy;
        mNeedCalcMatrix = true;
        mHaveScale = true;
    } else {
        MakeComplex();
        mMatrix.Scale(sx, sy);
    }
}

void Transform2D::MakeComplex() {
    if (mComplex) return;
    mComplex = true;
    CalcMatrix();
}

void Transform2D::CalcMatrix() {
    if (!mNeedCalcMatrix) return;
    mNeedCalcMatrix = false;
    mMatrix.LoadIdentity();
    mMatrix.m[2] = mTransX1;
    mMatrix.m[5] = mTransY1;
    if (mHaveScale) {
        mMatrix.m[0] = mScaleX;
        mMatrix.m[4] = mScaleY;
    } else if (mHaveRot) {
        mMatrix.Rotate(mRot);
    }
    if (mTransX2 != 0 || mTransY2 != 0) mMatrix.Translate(mTransX2, mTransY2);
}

} // namespace Kivo
