#pragma once

// Keeps a stack widget in a container for one scope: widgets must leave the tree before they die.

#include "engine/widgets/Widget.h"

namespace Kivo::TestUtil {

class Attached {
public:
    Attached(WidgetContainer& container, Widget& widget) : container(container), widget(widget) {
        container.AddWidget(&widget);
    }
    ~Attached() { container.RemoveWidget(&widget); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    WidgetContainer& container;
    Widget& widget;
};

} // namespace Kivo::TestUtil
