// textdemo: draws a text with a system font or an image font, word-wrapped into
// a rectangle, writes the picture as PNG and prints the string's width and the
// wrapped height.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageFont.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/SysFont.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/TextCodec.h"
#include "tools/support/ToolOptions.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: textdemo (-sysfont FACE SIZE [bold] [italic] | -font DESCRIPTOR [-pointsize N])\n"
                 "                [-width W] [-height H] [-justify left|center|right]\n"
                 "                [-color RRGGBB] [-background AARRGGBB] [-out OUT.png] TEXT\n"
                 "TEXT is UTF-8 (drawn as Windows-1252); \\n in it starts a new line, ^RRGGBB^ changes colour.\n");
    return 2;
}

// An option whose value cannot be used, named with what it takes.
int Refuse(const std::string& option, const std::string& takes, const std::string& value) {
    std::fprintf(stderr, "textdemo: %s takes %s, not \"%s\"\n", option.c_str(), takes.c_str(), value.c_str());
    return Usage();
}

bool ParseInt(const std::string& text, int* value) { return Kivo::StringToInt(text, value); }

bool ParseHex(const std::string& text, uint32_t* value) {
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 16);
    if (text.empty() || *end != 0) return false;
    *value = uint32_t(parsed);
    return true;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Descriptor errors go to the terminal instead of a message box.
class DemoApp : public Kivo::KivoAppBase {
public:
    void ShowPopup(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

} // namespace

const ToolOptions::Spec kOptions{"textdemo",
                                 "usage: textdemo (-sysfont FACE SIZE [bold] [italic] | -font DESCRIPTOR [-pointsize N])\n"
                 "                [-width W] [-height H] [-justify left|center|right]\n"
                 "                [-color RRGGBB] [-background AARRGGBB] [-out OUT.png] TEXT\n"
                 "TEXT is UTF-8 (drawn as Windows-1252); \\n in it starts a new line, ^RRGGBB^ changes colour.\n",
                                 {{"-sysfont", ToolOptions::Option::NextText, 2}, {"-font", ToolOptions::Option::NextText, 1}, {"-pointsize", ToolOptions::Option::NextNumber}, {"-width", ToolOptions::Option::NextNumber}, {"-height", ToolOptions::Option::NextNumber}, {"-justify", ToolOptions::Option::NextText, 1}, {"-color", ToolOptions::Option::NextText, 1}, {"-background", ToolOptions::Option::NextText, 1}, {"-out", ToolOptions::Option::NextText, 1}},
                                 1, 3};

int main(int argc, char** argv) {
    std::vector<char*> split = ToolOptions::CheckSplit(argc, argv, kOptions);
    argc = int(split.size()) - 1;
    argv = split.data();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string sysFace, descriptor, outPath = "textdemo.png", text;
    int sysSize = 0, pointSize = -1, width = 200, height = -1, justification = -1;
    bool bold = false, italic = false, haveText = false;
    uint32_t color = 0x000000, background = 0xFFFFFFFF;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        std::string value;
        if (a == "-sysfont") {
            if (!next(&sysFace) || !next(&value)) return Usage();
            if (!ParseInt(value, &sysSize) || sysSize < 1 || sysSize > 500)
                return Refuse("-sysfont", "a face and a size in points from 1 to 500", value);
            while (i + 1 < args.size() && (args[i + 1] == "bold" || args[i + 1] == "italic"))
                (args[++i] == "bold" ? bold : italic) = true;
        } else if (a == "-font") {
            if (!next(&descriptor)) return Usage();
        } else if (a == "-pointsize") {
            if (!next(&value)) return Usage();
            if (!ParseInt(value, &pointSize)) return Refuse(a, "a whole number of points", value);
        } else if (a == "-width") {
            if (!next(&value)) return Usage();
            if (!ParseInt(value, &width) || width < 1) return Refuse(a, "a width in pixels from 1", value);
        } else if (a == "-height") {
            if (!next(&value)) return Usage();
            if (!ParseInt(value, &height) || height < 1) return Refuse(a, "a height in pixels from 1", value);
        } else if (a == "-justify") {
            if (!next(&value)) return Usage();
            if (value == "left") justification = -1;
            else if (value == "center") justification = 0;
            else if (value == "right") justification = 1;
            else return Refuse(a, "left, center or right", value);
        } else if (a == "-color") {
            if (!next(&value)) return Usage();
            if (!ParseHex(value, &color)) return Refuse(a, "a colour RRGGBB in hexadecimal", value);
        } else if (a == "-background") {
            if (!next(&value)) return Usage();
            if (!ParseHex(value, &background)) return Refuse(a, "a colour AARRGGBB in hexadecimal", value);
        } else if (a == "-out") {
            if (!next(&outPath)) return Usage();
        } else if (!haveText && (a.empty() || a[0] != '-')) {
            text = Kivo::Platform::Utf8ToCp1252(Unescape(a));
            haveText = true;
        } else {
            return Usage();
        }
    }
    if (!haveText || sysFace.empty() == descriptor.empty()) return Usage();

    DemoApp app;
    app.mDDInterface = std::make_unique<Kivo::DDInterface>(&app);
    app.mDDInterface->SetFormat32();

    std::unique_ptr<Kivo::Font> font;
    if (!sysFace.empty()) {
        font = std::make_unique<Kivo::SysFont>(&app, sysFace, sysSize, 0, bold, italic);
        if (font->GetHeight() <= 0) {
            std::fprintf(stderr, "textdemo: no system face found for \"%s\"\n", sysFace.c_str());
            return 1;
        }
    } else {
        auto imageFont = std::make_unique<Kivo::ImageFont>(&app, descriptor);
        if (!imageFont->mFontData->mInitialized) {
            std::fprintf(stderr, "textdemo: the font descriptor \"%s\" could not be read\n", descriptor.c_str());
            return 1;
        }
        if (pointSize >= 0) imageFont->SetPointSize(pointSize);
        imageFont->EnsurePrepared();
        font = std::move(imageFont);
    }

    Kivo::Graphics measure;
    measure.SetFont(font.get());
    const int stringWidth = measure.WriteString(text, 0, 0, -1, -1, false);
    int maxWidth = 0;
    const int wrappedHeight = measure.GetWordWrappedHeight(width, text, -1, &maxWidth);
    std::printf("width %d\nheight %d\n", stringWidth, wrappedHeight);

    const int imageHeight = height > 0 ? height : std::max(1, wrappedHeight);
    Kivo::MemoryImage canvas(&app);
    const std::vector<uint32_t> fill(size_t(width) * size_t(imageHeight), background);
    canvas.SetBits(fill.data(), width, imageHeight, true);
    Kivo::Graphics g(&canvas);
    g.SetFont(font.get());
    g.SetColor(Kivo::Color(int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF), 255));
    g.WriteWordWrapped(Kivo::Rect(0, 0, width, imageHeight), text, -1, justification);

    Kivo::ImageLib::Image out(width, imageHeight);
    const uint32_t* bits = canvas.GetBits();
    std::copy(bits, bits + size_t(width) * size_t(imageHeight), out.GetBits());
    if (!Kivo::ImageLib::WritePNGImage(outPath, out)) {
        std::fprintf(stderr, "textdemo: could not write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
