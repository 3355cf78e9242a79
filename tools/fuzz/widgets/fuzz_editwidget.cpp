// The edit field under typed keys, characters, mouse presses and drags and clipboard
// texts from the input: whatever arrives, the cursor, the selection end and the scroll
// position stay inside the text, the limits hold, and drawing the state an input leaves reads
// nothing outside it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/WidgetManager.h"

namespace {

using namespace Kivo;

// Widths 0 to 7 by character, so zero-width characters and uneven widths occur.
class VariedFont : public Font {
public:
    VariedFont() {
        mAscent = 8;
        mHeight = 10;
    }
    int CharWidth(char c) override { return static_cast<unsigned char>(c) % 8; }
    int StringWidth(const std::string& text) override {
        int width = 0;
        for (char c : text) width += CharWidth(c);
        return width;
    }
    Font* Duplicate() override { return new VariedFont(*this); }
};

// Refuses results holding a 'Q', so refused edits are exercised too.
class PickyListener : public EditListener {
public:
    bool AllowText(int, const std::string& text) override { return text.find('Q') == std::string::npos; }
};

constexpr int kLongestText = 1 << 16;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static KivoAppBase* app = new KivoAppBase; // one per process, as in the program
    WidgetManager& manager = *app->mWidgetManager;

    // Each input starts from an empty clipboard: one carried over from earlier inputs made
    // runs unrepeatable and, pasted and copied again run after run, grew without bound.
    app->CopyToClipboard("");

    PickyListener listener;
    VariedFont font;
    EditWidget edit(1, &listener);
    edit.SetFont(&font);
    edit.maxChars = data[0] % 4 == 0 ? -1 : data[0] % 32;
    edit.maxPixels = data[1] % 3 == 0 ? -1 : data[1];
    edit.passwordChar = data[2] % 2 ? '*' : 0;
    edit.Resize(0, 0, data[3] % 64, 14);
    manager.AddWidget(&edit);
    manager.SetFocus(&edit);

    size_t i = 4;
    auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const uint8_t op = next();
        const uint8_t value = next();
        switch (op % 8) {
        case 0: manager.KeyChar(char(value)); break;
        case 1: manager.KeyDown(value); break;
        case 2: manager.KeyUp(value); break;
        case 3: manager.MouseDown(value % 70, 5, value % 5 == 0 ? 2 : 1); break;
        case 4: manager.MouseMove(value % 70, 5); break;
        case 5: manager.MouseUp(value % 70, 5, 1); break;
        case 6: {
            std::string clip;
            for (int n = value % 40; n > 0 && i < size; --n) clip += char(next());
            app->CopyToClipboard(clip);
            break;
        }
        default: manager.UpdateFrame(); break;
        }
        const int length = int(edit.text.size());
        // Copy and paste double the text every few bytes; past what anyone types the run
        // measures only the machine.
        if (length > kLongestText) break;
        Check(edit.cursorPos >= 0 && edit.cursorPos <= length);
        Check(edit.hilitePos >= -1 && edit.hilitePos <= length);
        Check(edit.leftPos >= 0 && edit.leftPos <= length);
        Check(edit.maxChars < 0 || length <= edit.maxChars);
    }
    // Drawn once, in the state the input ends in: each shorter input is a state of its own,
    // and drawing after every byte pair spent most of the run on the same few states.
    Graphics g; // draws into the inert measuring image
    edit.Draw(&g);
    // The next input starts with no key down; only keys still held need letting go.
    for (int key = 0; key < 255; ++key)
        if (manager.keyStates[key]) manager.KeyUp(key);
    manager.ReleaseMouseCapture();
    manager.RemoveWidget(&edit);
    return 0;
}
