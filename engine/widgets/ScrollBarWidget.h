#pragma once

#include "engine/widgets/Widget.h"

namespace Kivo {

// What a list needs of the scroll bar it may drive. The engine has no scroll bar of
// its own; a list without one works fully (its wheel then does nothing).
class ScrollBarWidget : public Widget {
public:
    virtual void SetMaxValue(double maxValue) = 0;
    virtual void SetPageSize(double pageSize) = 0;
    virtual void SetValue(double value) = 0;
    virtual double GetValue() = 0;
};

} // namespace Kivo
