// widgetgallery: draws one of each control in each of its states through the widget
// manager into a memory screen and writes it as PNG. Every state is set directly, the
// pictures are generated and the face is pinned, so the file is the same on every run.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/SysFont.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/SystemFont.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SliderListener.h"
#include "engine/widgets/WidgetManager.h"
#include "tools/support/ToolOptions.h"

namespace {

using namespace Kivo;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A picture of solid colour with a one-pixel frame.
std::unique_ptr<MemoryImage> FramedPicture(KivoAppBase& app, int width, int height, uint32_t fill, uint32_t frame) {
    std::vector<uint32_t> bits(size_t(width) * size_t(height), fill);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) bits[size_t(y * width + x)] = frame;
    auto image = std::make_unique<MemoryImage>(&app);
    image->SetBits(bits.data(), width, height, true);
    return image;
}

// Cels side by side, each a framed picture of its own colour.
std::unique_ptr<MemoryImage> Strip(KivoAppBase& app, int celWidth, int height, const std::vector<uint32_t>& fills,
                                   uint32_t frame) {
    const int width = celWidth * int(fills.size());
    std::vector<uint32_t> bits(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cx = x % celWidth;
            const bool edge = cx == 0 || y == 0 || cx == celWidth - 1 || y == height - 1;
            bits[size_t(y * width + x)] = edge ? frame : fills[size_t(x / celWidth)];
        }
    }
    auto image = std::make_unique<MemoryImage>(&app);
    image->SetBits(bits.data(), width, height, true);
    return image;
}

class Gallery : public EditListener, public SliderListener, public ButtonListener {
public:
    KivoAppBase& app;
    WidgetManager& manager;
    std::vector<std::unique_ptr<MemoryImage>> pictures;
    std::vector<std::unique_ptr<Widget>> widgets;

    explicit Gallery(KivoAppBase& application) : app(application), manager(*application.mWidgetManager) {}
    ~Gallery() { manager.RemoveAllWidgets(); }

    MemoryImage* Keep(std::unique_ptr<MemoryImage> image) {
        pictures.push_back(std::move(image));
        return pictures.back().get();
    }
    template <class T> T* Add(std::unique_ptr<T> widget, int x, int y, int width, int height) {
        T* raw = widget.get();
        raw->Resize(x, y, width, height);
        widgets.push_back(std::move(widget));
        manager.AddWidget(raw);
        return raw;
    }

    void Build() {
        // Buttons drawn as frames: normal, hovered, pressed, disabled.
        const char* states[] = {"Normal", "Over", "Down", "Disabled"};
        for (int i = 0; i < 4; ++i) {
            auto button = std::make_unique<ButtonWidget>(i, this);
            button->label = states[i];
            button->SetColor(1, Color(0, 0, 160));
            button->isOver = i == 1 || i == 2;
            button->isDown = i == 2;
            button->disabled = i == 3;
            Add(std::move(button), 10 + i * 90, 10, 80, 24);
        }
        // Picture buttons from four pictures.
        MemoryImage* normal = Keep(FramedPicture(app, 80, 24, 0xFF3060A0, 0xFF102040));
        MemoryImage* over = Keep(FramedPicture(app, 80, 24, 0xFF4080D0, 0xFF102040));
        MemoryImage* down = Keep(FramedPicture(app, 80, 24, 0xFF204070, 0xFF102040));
        MemoryImage* disabled = Keep(FramedPicture(app, 80, 24, 0xFF707070, 0xFF404040));
        for (int i = 0; i < 4; ++i) {
            auto button = std::make_unique<ButtonWidget>(10 + i, this);
            button->label = states[i];
            button->buttonImage = normal;
            button->overImage = over;
            button->downImage = down;
            button->disabledImage = disabled;
            button->SetColor(0, Color(255, 255, 255));
            button->SetColor(1, Color(255, 255, 0));
            button->isOver = i == 1 || i == 2;
            button->isDown = i == 2;
            button->disabled = i == 3;
            Add(std::move(button), 10 + i * 90, 44, 80, 24);
        }
        // Dialog buttons cut from one strip of nine-part boxes.
        MemoryImage* boxes =
            Keep(Strip(app, 12, 12, {0xFF806020, 0xFFA08030, 0xFF604010, 0xFF606060}, 0xFFE0C080));
        for (int i = 0; i < 4; ++i) {
            auto button = std::make_unique<DialogButton>(boxes, 20 + i, this);
            button->label = states[i];
            button->normalRect = Rect(0, 0, 12, 12);
            button->overRect = Rect(12, 0, 12, 12);
            button->downRect = Rect(24, 0, 12, 12);
            button->disabledRect = Rect(36, 0, 12, 12);
            button->isOver = i == 1 || i == 2;
            button->isDown = i == 2;
            button->disabled = i == 3;
            Add(std::move(button), 10 + i * 90, 78, 80, 28);
        }
        // Hyperlinks: normal and hovered.
        for (int i = 0; i < 2; ++i) {
            auto link = std::make_unique<HyperlinkWidget>(30 + i, this);
            link->label = i == 0 ? "A link" : "A hovered link";
            link->linkColor = Color(120, 180, 255);
            link->overColor = Color(255, 255, 255);
            link->isOver = i == 1;
            Add(std::move(link), 380 + i * 120, 10, 110, 24);
        }
        // Check boxes: drawn, unchecked and checked; from two pictures.
        MemoryImage* boxOff = Keep(FramedPicture(app, 16, 16, 0xFF202020, 0xFFC0C0C0));
        MemoryImage* boxOn = Keep(FramedPicture(app, 16, 16, 0xFF20C020, 0xFFC0C0C0));
        for (int i = 0; i < 4; ++i) {
            auto box = std::make_unique<Checkbox>(i < 2 ? nullptr : boxOff, i < 2 ? nullptr : boxOn, 40 + i, nullptr);
            box->checked = i % 2 == 1;
            Add(std::move(box), 380 + i * 26, 44, 16, 16);
        }
        // Sliders at 0, one half and 1, and a vertical one.
        MemoryImage* track = Keep(Strip(app, 8, 8, {0xFF505050, 0xFF303030, 0xFF505050}, 0xFF909090));
        MemoryImage* vtrack = Keep(Strip(app, 8, 8, {0xFF505050}, 0xFF909090));
        MemoryImage* thumb = Keep(FramedPicture(app, 12, 16, 0xFFD0D0D0, 0xFF404040));
        const double values[] = {0.0, 0.5, 1.0};
        for (int i = 0; i < 3; ++i) {
            auto slider = std::make_unique<Slider>(track, thumb, 50 + i, this);
            slider->value = values[i];
            Add(std::move(slider), 10, 120 + i * 22, 200, 16);
        }
        {
            // The vertical track: its three cels stacked in one column.
            std::vector<uint32_t> bits;
            const uint32_t* column = vtrack->GetBits();
            for (int cel = 0; cel < 3; ++cel) bits.insert(bits.end(), column, column + 64);
            auto stacked = std::make_unique<MemoryImage>(&app);
            stacked->SetBits(bits.data(), 8, 24, true);
            auto slider = std::make_unique<Slider>(Keep(std::move(stacked)), thumb, 53, this);
            slider->horizontal = false;
            slider->value = 0.3;
            Add(std::move(slider), 220, 110, 16, 70);
        }
        // Edit fields: empty, focused with the cursor, with a selection, a password.
        const char* texts[] = {"", "Player One", "Select me", "secret"};
        EditWidget* focused = nullptr;
        for (int i = 0; i < 4; ++i) {
            auto edit = std::make_unique<EditWidget>(60 + i, this);
            edit->SetText(texts[i]);
            edit->hilitePos = i == 2 ? 0 : -1;
            edit->drawSelectionWithoutFocus = i == 2;
            if (i == 3) edit->passwordChar = '*';
            EditWidget* raw = Add(std::move(edit), 260, 110 + i * 26, 150, 20);
            if (i == 1) focused = raw;
        }
        manager.SetFocus(focused);
        // A list with a hilite line and a selected line.
        auto list = std::make_unique<ListWidget>(70, nullptr, nullptr);
        listFont = std::make_unique<SysFont>(&app, "Arial Unicode MS", 10);
        list->font = listFont.get();
        list->itemHeight = -1;
        for (const char* name : {"Anna", "Boris", "Clara", "Dmitri", "Eve"}) list->AddLine(name, true);
        list->SetSelect(1);
        list->hiliteIndex = 3;
        list->SetColor(1, Color(0, 0, 0));
        Add(std::move(list), 430, 110, 180, 100);
        // Dialogs: the drawn box with two buttons, and one with a nine-part box and its footer button.
        auto drawn = std::make_unique<Dialog>(nullptr, nullptr, 80, false, "Drawn dialog",
                                              "The plain box with its shadow, a header, wrapped lines and two "
                                              "buttons.",
                                              "", 1);
        Add(std::move(drawn), 10, 230, 300, 200);
        MemoryImage* panel = Keep(FramedPicture(app, 30, 30, 0xFF2A3A5A, 0xFFB0C0E0));
        auto pictured = std::make_unique<Dialog>(panel, boxes, 81, false, "Picture dialog",
                                                 "A nine-part background and one button labelled with the footer.",
                                                 "Continue", 3);
        pictured->yesButton->normalRect = Rect(0, 0, 12, 12);
        pictured->yesButton->overRect = Rect(12, 0, 12, 12);
        pictured->yesButton->downRect = Rect(24, 0, 12, 12);
        Add(std::move(pictured), 330, 240, 290, 200);
    }

private:
    std::unique_ptr<Font> listFont;
};

} // namespace

const ToolOptions::Spec kOptions{"widgetgallery",
                                 "usage: widgetgallery OUT.png\n",
                                 {},
                                 1, 1};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    if (argc != 2) {
        std::fprintf(stderr, "usage: widgetgallery OUT.png\n");
        return 2;
    }
    Kivo::Platform::RegisterFontFile("Arial Unicode MS", KIVO_GALLERY_FONT);

    Kivo::KivoAppBase app;
    app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
    app.mDDInterface->SetFormat32();

    Kivo::MemoryImage screen(&app);
    const std::vector<uint32_t> background(size_t(kWidth) * size_t(kHeight), 0xFF404850);
    screen.SetBits(background.data(), kWidth, kHeight, true);
    Kivo::WidgetManager& manager = *app.mWidgetManager;
    manager.screenImage = &screen;
    manager.SetMouseRects(Kivo::Rect(0, 0, kWidth, kHeight), Kivo::Rect(0, 0, kWidth, kHeight));

    bool drawn = false;
    {
        Gallery gallery(app);
        gallery.Build();
        drawn = manager.DrawScreen();
    }
    if (!drawn) {
        std::fprintf(stderr, "widgetgallery: nothing was drawn\n");
        return 1;
    }

    Kivo::ImageLib::Image out(kWidth, kHeight);
    const uint32_t* bits = screen.GetBits();
    std::copy(bits, bits + size_t(kWidth) * size_t(kHeight), out.GetBits());
    if (!Kivo::ImageLib::WritePNGImage(argv[1], out)) {
        std::fprintf(stderr, "widgetgallery: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
