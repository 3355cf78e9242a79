#include "engine/app/ResourceManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"
#include "engine/foundation/XMLParser.h"
#include "engine/foundation/XMLSections.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontData.h"
#include "engine/graphics/ImageFont.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/SysFont.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/sound/SoundManager.h"

namespace Kivo {

namespace {

// The C library's decimal conversion: leading blanks, a sign, digits; no digits gives 0.
int ReadDecimal(const std::string& text) { return std::atoi(text.c_str()); }

// "1,2,3" gives 1, 2, 3; "" gives one 0; "4,,5" gives 4, 0, 5.
void ReadIntList(const std::string& text, std::vector<int>& list) {
    list.clear();
    size_t pos = 0;
    for (;;) {
        list.push_back(ReadDecimal(text.substr(pos)));
        const size_t comma = text.find(',', pos);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
}

bool Has(const std::map<std::string, std::string>& attributes, const char* name) {
    return attributes.count(name) > 0;
}

const std::string* Find(const std::map<std::string, std::string>& attributes, const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

// A grid of fewer than one row or column would divide the image by zero.
int AtLeastOne(int value) { return value < 1 ? 1 : value; }

// Replaces every pixel's alpha by the low byte (the grey level) of the alpha picture.
inline uint32_t WithAlpha(uint32_t pixel, uint32_t alphaSource) {
    return (pixel & 0x00FFFFFF) | ((alphaSource & 0xFF) << 24);
}

} // namespace

// --- entries ---

void ResourceManager::ImageRes::DeleteResource() { mImage.Release(); }

void ResourceManager::SoundRes::DeleteResource() {
    if (mSoundId >= 0 && mApp && mApp->mSoundManager) mApp->mSoundManager->ReleaseSound(unsigned(mSoundId));
    mSoundId = -1;
}

ResourceManager::FontRes::FontRes() : BaseRes(ResourceKind_Font) {}

ResourceManager::FontRes::~FontRes() { DeleteResource(); }

void ResourceManager::FontRes::DeleteResource() {
    mFont.reset(); // the font refers to the image, so it goes first
    mImage.reset();
}

// --- the manager ---

ResourceManager::ResourceManager(KivoAppBase* app) : mApp(app) {}

ResourceManager::~ResourceManager() {
    DeleteMap(mImageMap);
    DeleteMap(mSoundMap);
    DeleteMap(mFontMap);
}

bool ResourceManager::Fail(const std::string& errorText) {
    if (mHasFailed) return false;
    mHasFailed = true;
    mError = errorText;
    if (mXMLParser) mError += XMLPlace(*mXMLParser);
    return false;
}

bool ResourceManager::ReadManifestFile(const std::string& fileName) {
    mXMLParser = std::make_unique<XMLParser>();
    if (!mXMLParser->OpenFile(fileName)) Fail("Resource file not found: " + fileName);

    XMLElement element;
    while (!mXMLParser->HasFailed()) {
        if (!mXMLParser->ReadElement(element)) {
            // Input that simply ends (an empty file) has no error text of its own.
            if (mXMLParser->HasFailed()) Fail(mXMLParser->GetErrorText());
            break;
        }
        if (element.mType == XMLElementType::StartTag) {
            if (element.mValue == "ResourceManifest") return ReadManifestGroups();
            break;
        }
    }
    Fail("Expecting ResourceManifest tag");
    return ReadManifestGroups();
}

bool ResourceManager::ReadManifestGroups() {
    ReadXMLSections(
        *mXMLParser, "Resources",
        [this](const XMLElement& element) {
            const std::string* id = Find(element.mAttributes, "id");
            mCurResGroup = id ? *id : std::string();
            mCurResGroupList = &mResGroupMap[mCurResGroup];
            mHasPosition = false;
            if (mCurResGroup.empty()) return Fail("No id specified.");
            return ParseResources();
        },
        [this](const std::string& error) { Fail(error); });
    mXMLParser.reset();
    return !mHasFailed;
}

bool ResourceManager::ParseResources() {
    XMLElement element;
    for (;;) {
        if (!mXMLParser->ReadElement(element)) return false;
        if (element.mType == XMLElementType::StartTag) {
            bool ok;
            if (element.mValue == "Image")
                ok = ReadImageEntry(element);
            else if (element.mValue == "Sound")
                ok = ReadSoundEntry(element);
            else if (element.mValue == "Font")
                ok = ReadFontEntry(element);
            else if (element.mValue == "SetDefaults")
                ok = ReadDefaultsEntry(element);
            else
                return Fail("Invalid Section '" + element.mValue + "'");
            if (!ok) return false;
            if (!mXMLParser->ReadElement(element)) return false;
            if (element.mType != XMLElementType::EndTag) return Fail("Unexpected element found.");
        } else if (element.mType == XMLElementType::Text) {
            return Fail("Element Not Expected '" + element.mValue + "'");
        } else if (element.mType == XMLElementType::EndTag) {
            return true;
        }
    }
}

bool ResourceManager::ReadEntryCommon(const XMLElement& element, std::unique_ptr<BaseRes>& res, ResMap& map) {
    mHadAlreadyDefinedError = false;
    const std::string* path = Find(element.mAttributes, "path");
    if (!path || path->empty()) return Fail("No path specified.");

    res->mAttributes = element.mAttributes;
    res->mFromProgram = false;
    if ((*path)[0] == '!') {
        res->mPath = *path;
        res->mFromProgram = *path == "!program";
    } else {
        res->mPath = mDefaultPath + *path;
        if (DataPathRefused(res->mPath)) return Fail("Path '" + res->mPath + "' leaves the game folder.");
    }

    if (const std::string* id = Find(element.mAttributes, "id"))
        res->mId = mDefaultIdPrefix + *id;
    else
        res->mId = mDefaultIdPrefix + GetFileName(res->mPath, true);
    res->mGroup = mCurResGroup;

    auto [it, inserted] = map.try_emplace(res->mId);
    if (!inserted) {
        mHadAlreadyDefinedError = true;
        return Fail("Resource already defined.");
    }
    it->second = std::move(res);
    if (mCurResGroupList) mCurResGroupList->push_back(it->second.get());
    return true;
}

// The entry the reader goes on filling: the new one once registered, or, when
// redefinition is allowed, the existing entry of that id with the new path and
// attributes. Null when the reader must stop.
template <class Res>
static Res* RegisterEntry(bool registered, bool alreadyDefined, bool allow,
                          std::unique_ptr<ResourceManager::BaseRes>& fresh, Res* created,
                          ResourceManager::ResMap& map, std::string& error, bool& failed) {
    if (registered) return created;
    if (!(alreadyDefined && allow)) return nullptr;
    error.clear();
    failed = false;
    auto* existing = static_cast<Res*>(map[fresh->mId].get());
    existing->mPath = fresh->mPath;
    existing->mAttributes = fresh->mAttributes;
    return existing;
}

bool ResourceManager::ReadSoundEntry(const XMLElement& element) {
    std::unique_ptr<BaseRes> fresh = std::make_unique<SoundRes>();
    auto* created = static_cast<SoundRes*>(fresh.get());
    created->mApp = mApp;
    const bool registered = ReadEntryCommon(element, fresh, mSoundMap);
    SoundRes* res = RegisterEntry(registered, mHadAlreadyDefinedError, mAllowAlreadyDefinedResources, fresh,
                                  created, mSoundMap, mError, mHasFailed);
    if (!res) return false;
    const auto& attributes = element.mAttributes;
    if (const std::string* volume = Find(attributes, "volume")) std::sscanf(volume->c_str(), "%lf", &res->mVolume);
    if (const std::string* pan = Find(attributes, "pan")) std::sscanf(pan->c_str(), "%d", &res->mPanning);
    return true;
}

bool ResourceManager::ReadImageEntry(const XMLElement& element) {
    std::unique_ptr<BaseRes> fresh = std::make_unique<ImageRes>();
    auto* created = static_cast<ImageRes*>(fresh.get());
    const bool registered = ReadEntryCommon(element, fresh, mImageMap);
    ImageRes* res = RegisterEntry(registered, mHadAlreadyDefinedError, mAllowAlreadyDefinedResources, fresh,
                                  created, mImageMap, mError, mHasFailed);
    if (!res) return false;

    const auto& attributes = element.mAttributes;
    res->mPalletize = !Has(attributes, "nopal");
    res->mA4R4G4B4 = Has(attributes, "a4r4g4b4");
    res->mA8R8G8B8 = Has(attributes, "a8r8g8b8");
    res->mMinimizeSubdivisions = Has(attributes, "minsubdivide");
    res->mDDSurface = Has(attributes, "ddsurface");
    const bool is3D = mApp && mApp->Is3DAccelerated();
    res->mPurgeBits = Has(attributes, "nobits") || (is3D && Has(attributes, "nobits3d")) ||
                      (!is3D && Has(attributes, "nobits2d"));
    if (const std::string* value = Find(attributes, "alphaimage")) res->mAlphaImage = mDefaultPath + *value;
    if (const std::string* value = Find(attributes, "alphagrid")) res->mAlphaGridImage = mDefaultPath + *value;
    for (const std::string* alpha : {&res->mAlphaImage, &res->mAlphaGridImage})
        if (!alpha->empty() && DataPathRefused(*alpha)) return Fail("Path '" + *alpha + "' leaves the game folder.");
    if (const std::string* value = Find(attributes, "alphacolor")) {
        unsigned int color;
        if (std::sscanf(value->c_str(), "%x", &color) == 1) res->mAlphaColor = color;
    }
    if (const std::string* value = Find(attributes, "variant")) res->mVariant = *value;
    if (const std::string* value = Find(attributes, "rows")) res->mRows = AtLeastOne(ReadDecimal(*value));
    if (const std::string* value = Find(attributes, "cols")) res->mCols = AtLeastOne(ReadDecimal(*value));

    int animType = AnimInfo::AnimType_None;
    if (const std::string* value = Find(attributes, "anim")) {
        const std::string type = StringToLower(*value);
        if (type == "none")
            animType = AnimInfo::AnimType_None;
        else if (type == "once")
            animType = AnimInfo::AnimType_Once;
        else if (type == "loop")
            animType = AnimInfo::AnimType_Loop;
        else if (type == "pingpong")
            animType = AnimInfo::AnimType_PingPong;
        else
            return Fail("Invalid animation type.");
    }
    res->mAnimInfo.mAnimType = animType;
    if (animType != AnimInfo::AnimType_None) {
        const int numCels = res->mCols < res->mRows ? res->mRows : res->mCols;
        int beginDelay = 0;
        int endDelay = 0;
        if (const std::string* value = Find(attributes, "framedelay")) res->mAnimInfo.mFrameDelay = ReadDecimal(*value);
        if (const std::string* value = Find(attributes, "begindelay")) beginDelay = ReadDecimal(*value);
        if (const std::string* value = Find(attributes, "enddelay")) endDelay = ReadDecimal(*value);
        if (const std::string* value = Find(attributes, "perframedelay"))
            ReadIntList(*value, res->mAnimInfo.mPerFrameDelay);
        if (const std::string* value = Find(attributes, "framemap")) ReadIntList(*value, res->mAnimInfo.mFrameMap);
        res->mAnimInfo.Compute(numCels, beginDelay, endDelay);
    }
    return true;
}

bool ResourceManager::ReadFontEntry(const XMLElement& element) {
    std::unique_ptr<BaseRes> fresh = std::make_unique<FontRes>();
    auto* created = static_cast<FontRes*>(fresh.get());
    const bool registered = ReadEntryCommon(element, fresh, mFontMap);
    FontRes* res = RegisterEntry(registered, mHadAlreadyDefinedError, mAllowAlreadyDefinedResources, fresh,
                                 created, mFontMap, mError, mHasFailed);
    if (!res) return false;

    const auto& attributes = element.mAttributes;
    if (const std::string* value = Find(attributes, "image")) res->mImagePath = *value;
    if (const std::string* value = Find(attributes, "tags")) res->mTags = *value;
    static const std::string kSysPrefix = "!sys:";
    if (res->mPath.compare(0, kSysPrefix.size(), kSysPrefix) != 0) {
        res->mSysFont = false;
        return true;
    }
    res->mSysFont = true;
    res->mPath = res->mPath.substr(kSysPrefix.size());
    const std::string* size = Find(attributes, "size");
    if (!size || ReadDecimal(*size) < 1) return Fail("SysFont needs point size");
    res->mSize = ReadDecimal(*size);
    res->mBold = Has(attributes, "bold");
    res->mItalic = Has(attributes, "italic");
    res->mShadow = Has(attributes, "shadow");
    res->mUnderline = Has(attributes, "underline");
    return true;
}

bool ResourceManager::ReadDefaultsEntry(const XMLElement& element) {
    if (const std::string* path = Find(element.mAttributes, "path")) mDefaultPath = RemoveTrailingSlash(*path) + "/";
    if (const std::string* prefix = Find(element.mAttributes, "idprefix"))
        mDefaultIdPrefix = RemoveTrailingSlash(*prefix);
    return true;
}

// --- group loading ---

void ResourceManager::StartLoadResources(const std::string& group) {
    mError.clear();
    mHasFailed = false;
    mCurResGroup = group;
    mCurResGroupList = &mResGroupMap[group];
    mCurResGroupListItr = mCurResGroupList->begin();
    mHasPosition = true;
}

bool ResourceManager::LoadNextInGroup() {
    if (mHasFailed || !mCurResGroupList || !mHasPosition) return false;
    while (mCurResGroupListItr != mCurResGroupList->end()) {
        BaseRes* res = *mCurResGroupListItr++;
        if (res->mFromProgram) continue;
        switch (res->mKind) {
        case ResourceKind_Image: {
            auto* image = static_cast<ImageRes*>(res);
            if (!image->mImage.GetSharedImagePtr()) return DoLoadImage(image);
            break;
        }
        case ResourceKind_Sound: {
            auto* sound = static_cast<SoundRes*>(res);
            if (sound->mSoundId == -1) return DoLoadSound(sound);
            break;
        }
        case ResourceKind_Font: {
            auto* font = static_cast<FontRes*>(res);
            if (!font->mFont) return DoLoadFont(font);
            break;
        }
        }
    }
    return false;
}

bool ResourceManager::LoadGroup(const std::string& group) {
    mError.clear();
    mHasFailed = false;
    StartLoadResources(group);
    while (LoadNextInGroup()) {
    }
    if (HadError()) return false;
    mLoadedGroups.insert(group);
    return true;
}

int ResourceManager::GetNumResourcesInMap(const ResMap& map, const std::string& group) const {
    if (group.empty()) return int(map.size());
    int count = 0;
    for (const auto& [id, res] : map)
        if (res->mGroup == group && !res->mFromProgram) ++count;
    return count;
}

const ResourceManager::ResList* ResourceManager::GetGroupList(const std::string& group) const {
    auto it = mResGroupMap.find(group);
    return it == mResGroupMap.end() ? nullptr : &it->second;
}

// --- loaders ---

bool ResourceManager::DoLoadImage(ImageRes* res) {
    if (!mApp) return Fail("Failed to load image: " + res->mPath);
    bool isNew = false;
    mApp->mAlphaOnlyColor = res->mAlphaColor;
    SharedImageRef ref = mApp->GetSharedImage(res->mPath, res->mVariant, &isNew);
    mApp->mAlphaOnlyColor = ImageLib::kDefaultAlphaOnlyColor;

    auto* image = dynamic_cast<MemoryImage*>(ref.GetSharedImagePtr());
    if (!image) return Fail("Failed to load image: " + res->mPath);
    auto* ddImage = dynamic_cast<DDImage*>(image);

    if (isNew) {
        if (!res->mAlphaImage.empty() && !LoadAlphaImage(res, image)) return false;
        if (!res->mAlphaGridImage.empty() && !LoadAlphaGridImage(res, image)) return false;
    }

    image->ScanAlpha();
    res->mImage.AssignRef(ref);
    image->mPurgeBits = res->mPurgeBits;

    if (res->mDDSurface) {
        image->ScanAlpha();
        if (!image->mHasAlpha) {
            if (ddImage) ddImage->mWantsSurface = true;
            image->mPurgeBits = true;
        }
    }

    if (res->mPalletize) {
        if (ddImage && ddImage->mSurface)
            image->mWantPal = true;
        else
            image->ConvertToPalette();
    }

    if (res->mA4R4G4B4) image->mD3DFlags |= 4;
    if (res->mA8R8G8B8) image->mD3DFlags |= 8;
    if (res->mMinimizeSubdivisions) image->mD3DFlags |= 1;

    if (res->mAnimInfo.mAnimType != AnimInfo::AnimType_None)
        image->mAnimInfo = std::make_unique<AnimInfo>(res->mAnimInfo);

    image->mNumRows = res->mRows;
    image->mNumCols = res->mCols;

    if (image->mPurgeBits) image->PurgeBits();

    ResourceLoaded(res);
    return true;
}

bool ResourceManager::LoadAlphaImage(ImageRes* res, Image* image) {
    std::unique_ptr<ImageLib::Image> alpha = ImageLib::GetImage(res->mAlphaImage, true);
    if (!alpha) return Fail("Failed to load image: " + res->mAlphaImage);
    if (alpha->GetWidth() != image->GetWidth() || alpha->GetHeight() != image->GetHeight())
        return Fail("AlphaImage size mismatch between " + res->mPath + " and " + res->mAlphaImage);

    auto* memoryImage = static_cast<MemoryImage*>(image);
    uint32_t* bits = memoryImage->GetBits();
    const uint32_t* alphaBits = alpha->GetBits();
    const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    for (size_t i = 0; i < count; ++i) bits[i] = WithAlpha(bits[i], alphaBits[i]);
    memoryImage->BitsChanged();
    return true;
}

bool ResourceManager::LoadAlphaGridImage(ImageRes* res, Image* image) {
    std::unique_ptr<ImageLib::Image> grid = ImageLib::GetImage(res->mAlphaGridImage, true);
    if (!grid) return Fail("Failed to load image: " + res->mAlphaGridImage);

    const int columns = AtLeastOne(res->mCols);
    const int rows = AtLeastOne(res->mRows);
    const int celWidth = image->GetWidth() / columns;
    const int celHeight = image->GetHeight() / rows;
    if (grid->GetWidth() != celWidth || grid->GetHeight() != celHeight)
        return Fail("GridAlphaImage size mismatch between " + res->mPath + " and " + res->mAlphaGridImage);

    auto* memoryImage = static_cast<MemoryImage*>(image);
    uint32_t* bits = memoryImage->GetBits();
    const uint32_t* gridBits = grid->GetBits();
    const int width = image->GetWidth();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (int y = 0; y < celHeight; ++y) {
                uint32_t* line = bits + size_t(row * celHeight + y) * size_t(width) + size_t(column * celWidth);
                const uint32_t* gridLine = gridBits + size_t(y) * size_t(celWidth);
                for (int x = 0; x < celWidth; ++x) line[x] = WithAlpha(line[x], gridLine[x]);
            }
    memoryImage->BitsChanged();
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes* res) {
    SoundManager* soundManager = mApp ? mApp->mSoundManager.get() : nullptr;
    if (!soundManager) return Fail("Failed to load sound: " + res->mPath);
    const int id = soundManager->GetFreeSoundId();
    if (id < 0) return Fail("Out of free sound ids");
    if (!soundManager->LoadSound(unsigned(id), res->mPath)) return Fail("Failed to load sound: " + res->mPath);
    if (res->mVolume >= 0) soundManager->SetBaseVolume(unsigned(id), res->mVolume);
    if (res->mPanning != 0) soundManager->SetBasePan(unsigned(id), res->mPanning);
    res->mSoundId = id;
    res->mApp = mApp;
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadFont(FontRes* res) {
    std::unique_ptr<Font> font;
    static const std::string kRefPrefix = "!ref:";
    if (res->mSysFont) {
        bool bold = res->mBold;
        bool simulateBold = false;
        if (IsWindows9x()) {
            simulateBold = bold;
            bold = false;
        }
        auto sysFont = std::make_unique<SysFont>(res->mPath, res->mSize, bold, res->mItalic, res->mUnderline);
        sysFont->mDrawShadow = res->mShadow;
        sysFont->mSimulateBold = simulateBold;
        font = std::move(sysFont);
    } else if (!res->mImagePath.empty()) {
        Image* image = mApp ? mApp->GetImage(res->mImagePath, true) : nullptr;
        if (!image) return Fail("Failed to load image: " + res->mImagePath);
        res->mImage.reset(image);
        font = std::make_unique<ImageFont>(image, res->mPath);
    } else if (res->mPath.compare(0, kRefPrefix.size(), kRefPrefix) != 0) {
        font = std::make_unique<ImageFont>(mApp, res->mPath);
    } else {
        const std::string refId = res->mPath.substr(kRefPrefix.size());
        Font* refFont = GetFont(refId);
        if (!refFont) return Fail("Ref font not found: " + refId);
        font.reset(refFont->Duplicate());
    }

    if (auto* imageFont = dynamic_cast<ImageFont*>(font.get())) {
        if (!imageFont->mFontData || !imageFont->mFontData->mInitialized)
            return Fail("Failed to load font: " + res->mPath);
        if (!res->mTags.empty()) {
            size_t start = 0;
            while (start < res->mTags.size()) {
                const size_t end = res->mTags.find_first_of(", \r\n\t", start);
                const size_t stop = end == std::string::npos ? res->mTags.size() : end;
                if (stop > start) imageFont->AddTag(res->mTags.substr(start, stop - start));
                start = stop + 1;
            }
            imageFont->EnsurePrepared();
        }
    }

    res->mFont = std::move(font);
    ResourceLoaded(res);
    return true;
}

// --- lookups ---

SharedImageRef ResourceManager::GetImage(const std::string& id) {
    auto it = mImageMap.find(id);
    if (it == mImageMap.end()) return SharedImageRef();
    auto* res = static_cast<ImageRes*>(it->second.get());
    if (res->mImage.GetSharedImagePtr()) return res->mImage;
    if (!res->mFromProgram && DoLoadImage(res)) return res->mImage;
    return SharedImageRef();
}

SharedImageRef ResourceManager::GetImageThrow(const std::string& id) {
    auto it = mImageMap.find(id);
    if (it != mImageMap.end()) {
        auto* res = static_cast<ImageRes*>(it->second.get());
        if (res->mImage.GetImage()) return res->mImage;
        if (res->mFromProgram && mAllowMissingProgramResources) return SharedImageRef();
    }
    Fail("Image resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

int ResourceManager::GetSoundThrow(const std::string& id) {
    auto it = mSoundMap.find(id);
    if (it != mSoundMap.end()) {
        auto* res = static_cast<SoundRes*>(it->second.get());
        if (res->mSoundId != -1) return res->mSoundId;
        if (res->mFromProgram && mAllowMissingProgramResources) return -1;
    }
    Fail("Sound resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

Font* ResourceManager::GetFontThrow(const std::string& id) {
    auto it = mFontMap.find(id);
    if (it != mFontMap.end()) {
        auto* res = static_cast<FontRes*>(it->second.get());
        if (res->mFont) return res->mFont.get();
        if (res->mFromProgram && mAllowMissingProgramResources) return nullptr;
    }
    Fail("Font resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

Font* ResourceManager::GetFont(const std::string& id) {
    auto it = mFontMap.find(id);
    if (it == mFontMap.end()) return nullptr;
    return static_cast<FontRes*>(it->second.get())->mFont.get();
}

bool ResourceManager::ReplaceImage(const std::string& id, Image* image) {
    auto it = mImageMap.find(id);
    if (it == mImageMap.end()) return false;
    auto* res = static_cast<ImageRes*>(it->second.get());
    res->DeleteResource();
    res->mImage.AssignUnshared(image);
    res->mImage.mOwnsUnshared = true;
    return true;
}

// --- releasing ---

void ResourceManager::DeleteResourcesInMap(ResMap& map, const std::string& group) {
    for (auto& [id, res] : map)
        if (group.empty() || res->mGroup == group) res->DeleteResource();
}

void ResourceManager::DeleteResources(const std::string& group) {
    DeleteResourcesInMap(mImageMap, group);
    DeleteResourcesInMap(mSoundMap, group);
    DeleteResourcesInMap(mFontMap, group);
    mLoadedGroups.erase(group);
}

void ResourceManager::DeleteMap(ResMap& map) {
    for (auto& [id, res] : map) res->DeleteResource();
    map.clear();
}

} // namespace Kivo
