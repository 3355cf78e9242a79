#include "engine/graphics/FontData.h"

#include <algorithm>
#include <cstdint>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"
#include "engine/graphics/MemoryImage.h"

namespace Kivo {

namespace {

const std::string& TextOf(const DataElement* element) {
    return static_cast<const SingleDataElement*>(element)->mString;
}

// A legacy metrics file read as the C library's "%d" and "%1s" would read it.
class MetricsReader {
public:
    explicit MetricsReader(PakFileHandle* file) : mFile(file) {}

    bool ReadInt(int* value) {
        int c = SkipBlanks();
        bool negative = false;
        if (c == '-' || c == '+') {
            negative = c == '-';
            c = PakFileGetc(mFile);
        }
        if (c < '0' || c > '9') {
            if (c != -1) PakFileUngetc(c, mFile);
            return false;
        }
        long long result = 0;
        while (c >= '0' && c <= '9') {
            if (result < (1LL << 40)) result = result * 10 + (c - '0');
            c = PakFileGetc(mFile);
        }
        if (c != -1) PakFileUngetc(c, mFile);
        result = std::min<long long>(result, INT32_MAX);
        *value = int(negative ? -result : result);
        return true;
    }

    bool ReadChar(char* value) {
        const int c = SkipBlanks();
        if (c == -1) return false;
        *value = char(c);
        return true;
    }

private:
    int SkipBlanks() {
        int c;
        do c = PakFileGetc(mFile);
        while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
        return c;
    }
    PakFileHandle* mFile;
};

} // namespace

FontData::FontData() {
    for (int i = 0; i < 256; ++i) mCharMap[i] = uint8_t(i);
}

FontData::~FontData() = default;

void FontData::Release() {
    if (--mRefCount <= 0) delete this;
}

bool FontData::Load(KivoAppBase* app, const std::string& fontDescFileName) {
    if (mInitialized) return false;
    mApp = app;
    mCurrentLine.clear();
    mFontErrorHeader = "Font Descriptor Error in " + fontDescFileName + "\r\n";
    mSourceFile = fontDescFileName;
    mInitialized = ReadDescriptorFile(fontDescFileName);
    // An empty or cut descriptor reads without an error but draws nothing.
    if (mInitialized && mFontLayerList.empty()) mInitialized = Error("No Layer Defined");
    return mInitialized;
}

bool FontData::LoadLegacy(Image* fontImage, const std::string& fontDescFileName) {
    if (mInitialized) return false;
    // The application comes with the image, so that scaling this font can make images.
    auto* memoryImage = dynamic_cast<MemoryImage*>(fontImage);
    mApp = memoryImage && memoryImage->mApp ? memoryImage->mApp : gKivoApp;
    mFontErrorHeader = "Font Descriptor Error in " + fontDescFileName + "\r\n";

    mFontLayerList.emplace_back(this);
    FontLayer* layer = &mFontLayerList.back();
    mFontLayerMap[""] = layer;
    layer->mImage.AssignUnshared(fontImage);
    const int imageWidth = fontImage ? fontImage->mWidth : 0;
    const int imageHeight = fontImage ? fontImage->mHeight : 0;
    layer->mDefaultHeight = imageHeight;
    layer->mAscent = imageHeight;

    // Read through the file layer like every other engine file.
    PakFileHandle* file = PakFileOpen(fontDescFileName, "r");
    if (!file) return false;
    mSourceFile = fontDescFileName;
    MetricsReader reader(file);

    bool ok = true;
    int spaceWidth = 0;
    int ascent = 0;
    if (reader.ReadInt(&spaceWidth) && reader.ReadInt(&ascent)) {
        layer->mCharData[uint8_t(' ')].mWidth = spaceWidth;
        layer->mAscent = ascent;
    }
    int x = 0;
    char c = 0;
    while (reader.ReadChar(&c)) {
        int width = 0;
        if (!reader.ReadInt(&width)) break;
        // A glyph must lie inside the image: a negative or overlong width would read outside it.
        if (width < 0 || (long long)x + width > imageWidth) {
            ok = Error("Invalid character width");
            break;
        }
        CharData& charData = layer->mCharData[static_cast<unsigned char>(c)];
        charData.mImageRect = Rect(x, 0, width, imageHeight);
        charData.mWidth = width;
        x += width;
    }
    PakFileClose(file);
    if (!ok) return false;

    for (char upper = 'A'; upper <= 'Z'; ++upper) {
        const char lower = char(upper - 'A' + 'a');
        if (layer->mCharData[uint8_t(upper)].mWidth == 0 && layer->mCharData[uint8_t(lower)].mWidth != 0)
            mCharMap[uint8_t(upper)] = uint8_t(lower);
        if (layer->mCharData[uint8_t(lower)].mWidth == 0 && layer->mCharData[uint8_t(upper)].mWidth != 0)
            mCharMap[uint8_t(lower)] = uint8_t(upper);
    }
    mInitialized = true;
    return true;
}

bool FontData::Error(const std::string& text) {
    if (!mApp) return false;
    std::string message = mFontErrorHeader + text;
    if (!mCurrentLine.empty()) message += " on Line " + FormatToString("%d:\r\n\r\n", mCurrentLineNum) + mCurrentLine;
    mApp->ShowPopup(message);
    return false;
}

bool FontData::DataToLayer(const DataElement* source, FontLayer** layer) {
    *layer = nullptr;
    if (source->mIsList) return false;
    auto it = mFontLayerMap.find(StringToUpper(TextOf(source)));
    if (it == mFontLayerMap.end()) {
        Error("Undefined Layer");
        return false;
    }
    *layer = it->second;
    return true;
}

bool FontData::DataToColor(const DataElement* source, Color* color) {
    if (source->mIsList) {
        std::vector<double> values;
        if (!DataToDoubleVector(source, &values) || values.size() < 4) return false;
        // A channel outside 0-1 (or not a number) would overflow the int it becomes.
        auto channel = [](double v) { return v >= 1.0 ? 255 : v > 0.0 ? int(v * 255) : 0; };
        *color = Color(channel(values[0]), channel(values[1]), channel(values[2]), channel(values[3]));
        return true;
    }
    int packed = 0;
    if (!StringToInt(TextOf(source), &packed)) return false;
    *color = Color(packed);
    return true;
}

// One descriptor command being run: its arguments, the readers that check
// them, and what was wrong with them.
struct FontCommand {
    FontData& font;
    const ListDataElement& params;
    const std::string name;
    const size_t numParams;
    bool invalidNumParams = false;
    bool invalidParamFormat = false;
    bool sizeMismatch = false;

    FontCommand(FontData& data, const ListDataElement& list)
        : font(data), params(list), name(StringToUpper(TextOf(list.Get(0)))), numParams(list.Size() - 1) {}

    const DataElement* Arg(size_t i) const { return params.Get(i); }
    bool Count(size_t wanted) {
        if (numParams == wanted) return true;
        invalidNumParams = true;
        return false;
    }
    bool ToName(const DataElement* e, std::string* out) {
        if (e->mIsList) return invalidParamFormat = true, false;
        *out = StringToUpper(TextOf(e));
        return true;
    }
    bool ToInt(const DataElement* e, int* out) {
        if (e->mIsList || !StringToInt(TextOf(e), out)) return invalidParamFormat = true, false;
        return true;
    }
    bool ToLayer(const DataElement* e, FontLayer** out) {
        if (!font.DataToLayer(e, out)) return invalidParamFormat = true, false;
        return true;
    }
    bool ToStrings(const DataElement* e, std::vector<std::string>* out) {
        if (!font.DataToStringVector(e, out)) return invalidParamFormat = true, false;
        return true;
    }
    bool ToInts(const DataElement* e, std::vector<int>* out) {
        if (!font.DataToIntVector(e, out)) return invalidParamFormat = true, false;
        return true;
    }
    bool ToList(const DataElement* e, ListDataElement* out) {
        if (!font.DataToList(e, out)) return invalidParamFormat = true, false;
        return true;
    }
    bool SameSize(size_t a, size_t b) {
        if (a == b) return true;
        sizeMismatch = true;
        return false;
    }
    // A one-character element of a strings argument; others are of the wrong kind.
    bool ToChar(const std::string& text, uint8_t* out) {
        if (text.size() != 1) return invalidParamFormat = true, false;
        *out = uint8_t(text[0]);
        return true;
    }
    // layer, int: the single-value layer setters.
    template <typename Apply>
    void LayerInt(Apply apply) {
        FontLayer* layer = nullptr;
        int value = 0;
        if (Count(2) && ToLayer(Arg(1), &layer) && ToInt(Arg(2), &value)) apply(*layer, value);
    }
    // layer, chars, ints: the per-character int setters.
    template <typename Apply>
    void LayerCharInts(Apply apply) {
        FontLayer* layer = nullptr;
        std::vector<std::string> chars;
        std::vector<int> values;
        if (Count(3) && ToLayer(Arg(1), &layer) && ToStrings(Arg(2), &chars) && ToInts(Arg(3), &values) &&
            SameSize(chars.size(), values.size())) {
            for (size_t i = 0; i < chars.size(); ++i) {
                uint8_t c = 0;
                if (ToChar(chars[i], &c)) apply(layer->mCharData[c], values[i]);
            }
        }
    }
};

// The descriptor's commands by name. A handler returns false only when it has
// already reported an error of its own; argument faults are noted in the command
// and reported once it has run.
const std::map<std::string, FontCommandHandler>& FontData::Commands() {
    static const std::map<std::string, FontCommandHandler> kCommands = [] {
        std::map<std::string, FontCommandHandler> table;
        auto add = [&](std::initializer_list<const char*> names, FontCommandHandler handler) {
            for (const char* name : names) table[name] = handler;
        };
        add({"DEFINE"}, [](FontCommand& cmd) {
            std::string name;
            if (cmd.Count(2) && cmd.ToName(cmd.Arg(1), &name)) {
                if (DescParser::IsImmediate(name)) {
                    cmd.invalidParamFormat = true;
                } else {
                    cmd.font.mDefineMap.erase(name);
                    const DataElement* value = cmd.Arg(2);
                    if (value->mIsList) {
                        auto resolved = std::make_unique<ListDataElement>();
                        if (!cmd.font.GetValues(static_cast<const ListDataElement*>(value), resolved.get()))
                            return false;
                        cmd.font.mDefineMap[name] = std::move(resolved);
                    } else {
                        DataElement* named = cmd.font.FindDefine(TextOf(value));
                        cmd.font.mDefineMap[name].reset(named ? named->Duplicate() : value->Duplicate());
                    }
                }
            }
            return true;
        });
        add({"CREATEHORZSPANRECTLIST"}, [](FontCommand& cmd) {
            std::string name;
            std::vector<int> rect;
            std::vector<int> widths;
            if (cmd.Count(3) && cmd.ToName(cmd.Arg(1), &name) && cmd.ToInts(cmd.Arg(2), &rect) &&
                cmd.ToInts(cmd.Arg(3), &widths)) {
                if (rect.size() != 4) {
                    cmd.invalidParamFormat = true;
                } else {
                    auto list = std::make_unique<ListDataElement>();
                    int x = rect[0];
                    for (int width : widths) {
                        auto item = new ListDataElement();
                        for (int value : {x, rect[1], width, rect[3]})
                            item->Append(new SingleDataElement(FormatToString("%d", value)));
                        list->Append(item);
                        x = int(uint32_t(x) + uint32_t(width));
                    }
                    cmd.font.mDefineMap[name] = std::move(list);
                }
            }
            return true;
        });
        add({"SETDEFAULTPOINTSIZE"}, [](FontCommand& cmd) {
            int size = 0;
            if (cmd.Count(1) && cmd.ToInt(cmd.Arg(1), &size)) cmd.font.mDefaultPointSize = size;
            return true;
        });
        add({"SETCHARMAP"}, [](FontCommand& cmd) {
            std::vector<std::string> from;
            std::vector<std::string> to;
            if (cmd.Count(2) && cmd.ToStrings(cmd.Arg(1), &from) && cmd.ToStrings(cmd.Arg(2), &to) &&
                cmd.SameSize(from.size(), to.size())) {
                for (size_t i = 0; i < from.size(); ++i) {
                    uint8_t a = 0;
                    uint8_t b = 0;
                    if (cmd.ToChar(from[i], &a) && cmd.ToChar(to[i], &b)) cmd.font.mCharMap[a] = b;
                }
            }
            return true;
        });
        add({"CREATELAYER", "CREATELAYERFROM"}, [](FontCommand& cmd) {
            const bool from = cmd.name == "CREATELAYERFROM";
            std::string name;
            FontLayer* source = nullptr;
            if (cmd.Count(from ? 2 : 1) && cmd.ToName(cmd.Arg(1), &name) &&
                (!from || cmd.ToLayer(cmd.Arg(2), &source))) {
                if (source)
                    cmd.font.mFontLayerList.push_back(*source);
                else
                    cmd.font.mFontLayerList.emplace_back(&cmd.font);
                if (cmd.font.mFontLayerMap.count(name))
                    cmd.font.Error("Layer Already Exists"); // the new layer stays, without a name
                else
                    cmd.font.mFontLayerMap[name] = &cmd.font.mFontLayerList.back();
            }
            return true;
        });
        add({"LAYERREQUIRETAGS", "LAYEREXCLUDETAGS"}, [](FontCommand& cmd) {
            FontLayer* layer = nullptr;
            std::vector<std::string> tags;
            if (cmd.Count(2) && cmd.ToLayer(cmd.Arg(1), &layer) && cmd.ToStrings(cmd.Arg(2), &tags)) {
                auto& list = cmd.name == "LAYERREQUIRETAGS" ? layer->mRequiredTags : layer->mExcludedTags;
                for (const std::string& tag : tags) list.push_back(StringToUpper(tag));
            }
            return true;
        });
        add({"LAYERPOINTRANGE"}, [](FontCommand& cmd) {
            FontLayer* layer = nullptr;
            int low = 0;
            int high = 0;
            if (cmd.Count(3) && cmd.ToLayer(cmd.Arg(1), &layer) && cmd.ToInt(cmd.Arg(2), &low) &&
                cmd.ToInt(cmd.Arg(3), &high)) {
                layer->mMinPointSize = low;
                layer->mMaxPointSize = high;
            }
            return true;
        });
        add({"LAYERSETPOINTSIZE"}, [](FontCommand& cmd) {
            cmd.LayerInt([](FontLayer& l, int v) { l.mPointSize = v; });
            return true;
        });
        add({"LAYERSETHEIGHT"}, [](FontCommand& cmd) {
            cmd.LayerInt([](FontLayer& l, int v) { l.mHeight = v; });
            return true;
        });
        add({"LAYERSETIMAGE"}, [](FontCommand& cmd) {
            FontLayer* layer = nullptr;
            std::string fileName;
            if (cmd.Count(2) && cmd.ToLayer(cmd.Arg(1), &layer)) {
                if (!cmd.font.DataToString(cmd.Arg(2), &fileName)) {
                    cmd.invalidParamFormat = true;
                } else if (AreRelativePathsConfined() && IsAbsolutePath(fileName)) {
                    // A name beside the descriptor ("../images/x") is the data set's; a rooted one is not.
                    return cmd.font.Error("Image path '" + fileName + "' leaves the game folder");
                } else {
                    const std::string path = GetPathFrom(fileName, GetFileDir(cmd.font.mSourceFile));
                    bool isNew = false;
                    SharedImageRef image;
                    if (cmd.font.mApp) image = cmd.font.mApp->GetSharedImage(path, "", &isNew);
                    if (!image.GetImage()) return cmd.font.Error("Failed to Load Image");
                    if (isNew)
                        if (MemoryImage* memoryImage = image.GetMemoryImage()) memoryImage->ConvertToPalette();
                    layer->mImage = image;
                }
            }
            return true;
        });
        add({"LAYERSETDRAWMODE"}, [](FontCommand& cmd) {
            cmd.LayerInt([&cmd](FontLayer& l, int v) {
                if (v == 0 || v == 1)
                    l.mDrawMode = v;
                else
                    cmd.invalidParamFormat = true;
            });
            return true;
        });
        add({"LAYERSETCOLORMULT", "LAYERSETCOLORADD"}, [](FontCommand& cmd) {
            FontLayer* layer = nullptr;
            Color color;
            if (cmd.Count(2) && cmd.ToLayer(cmd.Arg(1), &layer)) {
                if (!cmd.font.DataToColor(cmd.Arg(2), &color))
                    cmd.invalidParamFormat = true;
                else
                    (cmd.name == "LAYERSETCOLORMULT" ? layer->mColorMult : layer->mColorAdd) = color;
            }
            return true;
        });
        add({"LAYERSETASCENT"}, [](FontCommand& cmd) {
            cmd.LayerInt([](FontLayer& l, int v) { l.mAscent = v; });
            return true;
        });
        add({"LAYERSETASCENTPADDING"}, [](FontCommand& cmd) {
            cmd.LayerInt([](FontLayer& l, int v) { l.mAscentPadding = v; });
            return true;
        });
        add({"LAYERSETLINESPACINGOFFSET"}, [](FontCommand& cmd) {
            cmd.LayerInt([](FontLayer& l, int v) { l.mLineSpacingOffset = v; });
            return true;
        });
        add({"LAYERSETOFFSET"}, [](FontCommand& cmd) {
            FontLayer* layer = nullptr;
            std::vector<int> offset;
            if (cmd.Count(2) && cmd.ToLayer(cmd.Arg(1), &layer) && cmd.ToInts(cmd.Arg(2), &offset)) {
                if (offset.size() != 2)
                    cmd.invalidParamFormat = true;
                else
                    layer->mOffset = Point{offset[0], offset[1]};
            }
            return true;
        });
        add({"LAYERSETCHARWIDTHS"}, [](FontCommand& cmd) {
            cmd.LayerCharInts([](CharData& c, int v) { c.mWidth = v; });
            return true;
        });
        add({"LAYERSETSPACING"}, [](FontCommand& cmd) {
            cmd.LayerInt([](FontLayer& l, int v) { l.mSpacing = v; });
            return true;
        });
        add({"LAYERSETIMAGEMAP", "LAYERSETCHAROFFSETS"}, [](FontCommand& cmd) {
            const bool imageMap = cmd.name == "LAYERSETIMAGEMAP";
            FontLayer* layer = nullptr;
            std::vector<std::string> chars;
            ListDataElement values;
            if (cmd.Count(3) && cmd.ToLayer(cmd.Arg(1), &layer) && cmd.ToStrings(cmd.Arg(2), &chars) &&
                cmd.ToList(cmd.Arg(3), &values) && cmd.SameSize(chars.size(), values.Size())) {
                Image* image = layer->mImage.GetImage();
                if (imageMap && !image) return cmd.font.Error("Layer image not set");
                for (size_t i = 0; i < chars.size(); ++i) {
                    std::vector<int> numbers;
                    uint8_t c = 0;
                    if (!cmd.ToInts(values.Get(i), &numbers)) continue;
                    if (numbers.size() != (imageMap ? 4u : 2u)) {
                        cmd.invalidParamFormat = true;
                        continue;
                    }
                    if (!cmd.ToChar(chars[i], &c)) continue;
                    if (!imageMap) {
                        layer->mCharData[c].mOffset = Point{numbers[0], numbers[1]};
                        continue;
                    }
                    const long long x = numbers[0], y = numbers[1], w = numbers[2], h = numbers[3];
                    // A negative size would make negative glyph images when the layer is scaled.
                    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > image->mWidth || y + h > image->mHeight)
                        return cmd.font.Error("Image rectangle out of bounds");
                    layer->mCharData[c].mImageRect = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
                }
                if (imageMap) {
                    layer->mDefaultHeight = 0;
                    long long tallest = 0;
                    for (const CharData& charData : layer->mCharData)
                        tallest = std::max(tallest, (long long)charData.mImageRect.mHeight + charData.mOffset.mY);
                    layer->mDefaultHeight = int(std::min<long long>(tallest, INT32_MAX));
                }
            }
            return true;
        });
        add({"LAYERSETKERNINGPAIRS"}, [](FontCommand& cmd) {
            FontLayer* layer = nullptr;
            std::vector<std::string> pairs;
            std::vector<int> offsets;
            if (cmd.Count(3) && cmd.ToLayer(cmd.Arg(1), &layer) && cmd.ToStrings(cmd.Arg(2), &pairs) &&
                cmd.ToInts(cmd.Arg(3), &offsets) && cmd.SameSize(pairs.size(), offsets.size())) {
                for (size_t i = 0; i < pairs.size(); ++i) {
                    if (pairs[i].size() != 2) {
                        cmd.invalidParamFormat = true;
                        continue;
                    }
                    layer->mCharData[uint8_t(pairs[i][0])].mKerningOffsets[uint8_t(pairs[i][1])] =
                        int8_t(uint8_t(offsets[i] & 0xFF));
                }
            }
            return true;
        });
        add({"LAYERSETBASEORDER"}, [](FontCommand& cmd) {
            cmd.LayerInt([](FontLayer& l, int v) { l.mBaseOrder = v; });
            return true;
        });
        add({"LAYERSETCHARORDERS"}, [](FontCommand& cmd) {
            cmd.LayerCharInts([](CharData& c, int v) { c.mOrder = v; });
            return true;
        });
        return table;
    }();
    return kCommands;
}

bool FontData::HandleCommand(const ListDataElement& params) {
    FontCommand command(*this, params);
    const auto it = Commands().find(command.name);
    if (it == Commands().end()) return Error("Unknown Command");
    if (!it->second(command)) return false;
    if (command.invalidNumParams) return Error("Invalid Number of Parameters");
    if (command.invalidParamFormat) return Error("Invalid Paramater Type");
    if (command.sizeMismatch) return Error("List Size Mismatch");
    return true;
}

} // namespace Kivo
