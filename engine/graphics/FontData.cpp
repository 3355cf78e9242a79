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
        *color = Color(int(values[0] * 255), int(values[1] * 255), int(values[2] * 255), int(values[3] * 255));
        return true;
    }
    int packed = 0;
    if (!StringToInt(TextOf(source), &packed)) return false;
    *color = Color(packed);
    return true;
}

bool FontData::HandleCommand(const ListDataElement& params) {
    const std::string cmd = StringToUpper(TextOf(params.Get(0)));
    const size_t numParams = params.Size() - 1;
    auto arg = [&](size_t i) { return params.Get(i); };

    bool invalidNumParams = false;
    bool invalidParamFormat = false;
    bool sizeMismatch = false;

    auto count = [&](size_t wanted) {
        if (numParams == wanted) return true;
        invalidNumParams = true;
        return false;
    };
    auto toName = [&](const DataElement* e, std::string* out) {
        if (e->mIsList) return invalidParamFormat = true, false;
        *out = StringToUpper(TextOf(e));
        return true;
    };
    auto toInt = [&](const DataElement* e, int* out) {
        if (e->mIsList || !StringToInt(TextOf(e), out)) return invalidParamFormat = true, false;
        return true;
    };
    auto toLayer = [&](const DataElement* e, FontLayer** out) {
        if (!DataToLayer(e, out)) return invalidParamFormat = true, false;
        return true;
    };
    auto toStrings = [&](const DataElement* e, std::vector<std::string>* out) {
        if (!DataToStringVector(e, out)) return invalidParamFormat = true, false;
        return true;
    };
    auto toInts = [&](const DataElement* e, std::vector<int>* out) {
        if (!DataToIntVector(e, out)) return invalidParamFormat = true, false;
        return true;
    };
    auto toList = [&](const DataElement* e, ListDataElement* out) {
        if (!DataToList(e, out)) return invalidParamFormat = true, false;
        return true;
    };
    auto sameSize = [&](size_t a, size_t b) {
        if (a == b) return true;
        sizeMismatch = true;
        return false;
    };
    // A one-character element of a strings argument; others are of the wrong kind.
    auto toChar = [&](const std::string& text, uint8_t* out) {
        if (text.size() != 1) return invalidParamFormat = true, false;
        *out = uint8_t(text[0]);
        return true;
    };
    // layer, int: the single-value layer setters.
    auto layerInt = [&](auto apply) {
        FontLayer* layer = nullptr;
        int value = 0;
        if (count(2) && toLayer(arg(1), &layer) && toInt(arg(2), &value)) apply(*layer, value);
    };
    // layer, chars, ints: the per-character int setters.
    auto layerCharInts = [&](auto apply) {
        FontLayer* layer = nullptr;
        std::vector<std::string> chars;
        std::vector<int> values;
        if (count(3) && toLayer(arg(1), &layer) && toStrings(arg(2), &chars) && toInts(arg(3), &values) &&
            sameSize(chars.size(), values.size())) {
            for (size_t i = 0; i < chars.size(); ++i) {
                uint8_t c = 0;
                if (toChar(chars[i], &c)) apply(layer->mCharData[c], values[i]);
            }
        }
    };

    if (cmd == "DEFINE") {
        std::string name;
        if (count(2) && toName(arg(1), &name)) {
            if (IsImmediate(name)) {
                invalidParamFormat = true;
            } else {
                mDefineMap.erase(name);
                const DataElement* value = arg(2);
                if (value->mIsList) {
                    auto resolved = std::make_unique<ListDataElement>();
                    if (!GetValues(static_cast<const ListDataElement*>(value), resolved.get())) return false;
                    mDefineMap[name] = std::move(resolved);
                } else {
                    DataElement* named = FindDefine(TextOf(value));
                    mDefineMap[name].reset(named ? named->Duplicate() : value->Duplicate());
                }
            }
        }
    } else if (cmd == "CREATEHORZSPANRECTLIST") {
        std::string name;
        std::vector<int> rect;
        std::vector<int> widths;
        if (count(3) && toName(arg(1), &name) && toInts(arg(2), &rect) && toInts(arg(3), &widths)) {
            if (rect.size() != 4) {
                invalidParamFormat = true;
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
                mDefineMap[name] = std::move(list);
            }
        }
    } else if (cmd == "SETDEFAULTPOINTSIZE") {
        int size = 0;
        if (count(1) && toInt(arg(1), &size)) mDefaultPointSize = size;
    } else if (cmd == "SETCHARMAP") {
        std::vector<std::string> from;
        std::vector<std::string> to;
        if (count(2) && toStrings(arg(1), &from) && toStrings(arg(2), &to) && sameSize(from.size(), to.size())) {
            for (size_t i = 0; i < from.size(); ++i) {
                uint8_t a = 0;
                uint8_t b = 0;
                if (toChar(from[i], &a) && toChar(to[i], &b)) mCharMap[a] = b;
            }
        }
    } else if (cmd == "CREATELAYER" || cmd == "CREATELAYERFROM") {
        const bool from = cmd == "CREATELAYERFROM";
        std::string name;
        FontLayer* source = nullptr;
        if (count(from ? 2 : 1) && toName(arg(1), &name) && (!from || toLayer(arg(2), &source))) {
            if (source)
                mFontLayerList.push_back(*source);
            else
                mFontLayerList.emplace_back(this);
            if (mFontLayerMap.count(name))
                Error("Layer Already Exists"); // the new layer stays, without a name
            else
                mFontLayerMap[name] = &mFontLayerList.back();
        }
    } else if (cmd == "LAYERREQUIRETAGS" || cmd == "LAYEREXCLUDETAGS") {
        FontLayer* layer = nullptr;
        std::vector<std::string> tags;
        if (count(2) && toLayer(arg(1), &layer) && toStrings(arg(2), &tags)) {
            auto& list = cmd == "LAYERREQUIRETAGS" ? layer->mRequiredTags : layer->mExcludedTags;
            for (const std::string& tag : tags) list.push_back(StringToUpper(tag));
        }
    } else if (cmd == "LAYERPOINTRANGE") {
        FontLayer* layer = nullptr;
        int low = 0;
        int high = 0;
        if (count(3) && toLayer(arg(1), &layer) && toInt(arg(2), &low) && toInt(arg(3), &high)) {
            layer->mMinPointSize = low;
            layer->mMaxPointSize = high;
        }
    } else if (cmd == "LAYERSETPOINTSIZE") {
        layerInt([](FontLayer& l, int v) { l.mPointSize = v; });
    } else if (cmd == "LAYERSETHEIGHT") {
        layerInt([](FontLayer& l, int v) { l.mHeight = v; });
    } else if (cmd == "LAYERSETIMAGE") {
        FontLayer* layer = nullptr;
        std::string fileName;
        if (count(2) && toLayer(arg(1), &layer)) {
            if (!DataToString(arg(2), &fileName)) {
                invalidParamFormat = true;
            } else {
                const std::string path = GetPathFrom(fileName, GetFileDir(mSourceFile));
                bool isNew = false;
                SharedImageRef image;
                if (mApp) image = mApp->GetSharedImage(path, "", &isNew);
                if (!image.GetImage()) return Error("Failed to Load Image");
                if (isNew)
                    if (MemoryImage* memoryImage = image.GetMemoryImage()) memoryImage->ConvertToPalette();
                layer->mImage = image;
            }
        }
    } else if (cmd == "LAYERSETDRAWMODE") {
        layerInt([&](FontLayer& l, int v) {
            if (v == 0 || v == 1)
                l.mDrawMode = v;
            else
                invalidParamFormat = true;
        });
    } else if (cmd == "LAYERSETCOLORMULT" || cmd == "LAYERSETCOLORADD") {
        FontLayer* layer = nullptr;
        Color color;
        if (count(2) && toLayer(arg(1), &layer)) {
            if (!DataToColor(arg(2), &color))
                invalidParamFormat = true;
            else
                (cmd == "LAYERSETCOLORMULT" ? layer->mColorMult : layer->mColorAdd) = color;
        }
    } else if (cmd == "LAYERSETASCENT") {
        layerInt([](FontLayer& l, int v) { l.mAscent = v; });
    } else if (cmd == "LAYERSETASCENTPADDING") {
        layerInt([](FontLayer& l, int v) { l.mAscentPadding = v; });
    } else if (cmd == "LAYERSETLINESPACINGOFFSET") {
        layerInt([](FontLayer& l, int v) { l.mLineSpacingOffset = v; });
    } else if (cmd == "LAYERSETOFFSET") {
        FontLayer* layer = nullptr;
        std::vector<int> offset;
        if (count(2) && toLayer(arg(1), &layer) && toInts(arg(2), &offset)) {
            if (offset.size() != 2)
                invalidParamFormat = true;
            else
                layer->mOffset = Point{offset[0], offset[1]};
        }
    } else if (cmd == "LAYERSETCHARWIDTHS") {
        layerCharInts([](CharData& c, int v) { c.mWidth = v; });
    } else if (cmd == "LAYERSETSPACING") {
        layerInt([](FontLayer& l, int v) { l.mSpacing = v; });
    } else if (cmd == "LAYERSETIMAGEMAP" || cmd == "LAYERSETCHAROFFSETS") {
        const bool imageMap = cmd == "LAYERSETIMAGEMAP";
        FontLayer* layer = nullptr;
        std::vector<std::string> chars;
        ListDataElement values;
        if (count(3) && toLayer(arg(1), &layer) && toStrings(arg(2), &chars) && toList(arg(3), &values) &&
            sameSize(chars.size(), values.Size())) {
            Image* image = layer->mImage.GetImage();
            if (imageMap && !image) return Error("Layer image not set");
            for (size_t i = 0; i < chars.size(); ++i) {
                std::vector<int> numbers;
                uint8_t c = 0;
                if (!toInts(values.Get(i), &numbers)) continue;
                if (numbers.size() != (imageMap ? 4u : 2u)) {
                    invalidParamFormat = true;
                    continue;
                }
                if (!toChar(chars[i], &c)) continue;
                if (!imageMap) {
                    layer->mCharData[c].mOffset = Point{numbers[0], numbers[1]};
                    continue;
                }
                const long long x = numbers[0], y = numbers[1], w = numbers[2], h = numbers[3];
                // A negative size would make negative glyph images when the layer is scaled.
                if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > image->mWidth || y + h > image->mHeight)
                    return Error("Image rectangle out of bounds");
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
    } else if (cmd == "LAYERSETKERNINGPAIRS") {
        FontLayer* layer = nullptr;
        std::vector<std::string> pairs;
        std::vector<int> offsets;
        if (count(3) && toLayer(arg(1), &layer) && toStrings(arg(2), &pairs) && toInts(arg(3), &offsets) &&
            sameSize(pairs.size(), offsets.size())) {
            for (size_t i = 0; i < pairs.size(); ++i) {
                if (pairs[i].size() != 2) {
                    invalidParamFormat = true;
                    continue;
                }
                layer->mCharData[uint8_t(pairs[i][0])].mKerningOffsets[uint8_t(pairs[i][1])] =
                    int8_t(uint8_t(offsets[i] & 0xFF));
            }
        }
    } else if (cmd == "LAYERSETBASEORDER") {
        layerInt([](FontLayer& l, int v) { l.mBaseOrder = v; });
    } else if (cmd == "LAYERSETCHARORDERS") {
        layerCharInts([](CharData& c, int v) { c.mOrder = v; });
    } else {
        return Error("Unknown Command");
    }

    if (invalidNumParams) return Error("Invalid Number of Parameters");
    if (invalidParamFormat) return Error("Invalid Paramater Type");
    if (sizeMismatch) return Error("List Size Mismatch");
    return true;
}

} // namespace Kivo
