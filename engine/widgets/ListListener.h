#pragma once

namespace Kivo {

class ListListener {
public:
    // clickCount: 1 or 2 left, -1 or -2 right, 3 middle, as the list received it.
    virtual void ListItemClicked(int id, int index, int clickCount) { (void)id; (void)index; (void)clickCount; }
    virtual void ListRemovedFromManager(int id) { (void)id; }
    virtual void ListHiliteChanged(int id, int oldIndex, int newIndex) { (void)id; (void)oldIndex; (void)newIndex; }
};

} // namespace Kivo
