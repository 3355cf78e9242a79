#pragma once

#include <string>

namespace Kivo {

// Hears the Return key of an edit field and may veto keys, characters and whole results.
class EditListener {
public:
    virtual void EditTextEntered(int id, const std::string& text) { (void)id; (void)text; }
    virtual bool AllowKey(int id, int key) { (void)id; (void)key; return true; }
    virtual bool AllowChar(int id, char character) { (void)id; (void)character; return true; }
    // false: the edit is undone entirely.
    virtual bool AllowText(int id, const std::string& text) { (void)id; (void)text; return true; }
};

} // namespace Kivo
