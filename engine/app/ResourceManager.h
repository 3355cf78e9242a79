#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/graphics/Image.h"
#include "engine/graphics/SharedImage.h"

namespace Kivo {

class Font;
class KivoAppBase;
class XMLElement;
class XMLParser;

enum ResourceKind : int { ResourceKind_Image = 0, ResourceKind_Sound = 1, ResourceKind_Font = 2 };

// Thrown by the throwing lookups once they have recorded their error; the
// message is the manager's error text at that moment (its first error).
class ResourceManagerException : public std::exception {
public:
    std::string mMessage;

    explicit ResourceManagerException(const std::string& message) : mMessage(message) {}
};

// Every image, sound and font of the game by a text id, learnt from the
// resource manifest and loaded a group at a time (or one entry per call, so a
// loading thread can report progress). One per application; no lock: callers
// keep to one thread at a time.
class ResourceManager {
public:
    class BaseRes {
    public:
        ResourceKind mKind;
        std::string mId;
        std::string mGroup;
        std::string mPath;
        std::map<std::string, std::string> mAttributes; // every attribute of the element
        bool mFromProgram = false;                       // path "!program"

        explicit BaseRes(ResourceKind kind) : mKind(kind) {}
        BaseRes(const BaseRes&) = delete;
        BaseRes& operator=(const BaseRes&) = delete;
        virtual ~BaseRes() = default;
        // Releases the loaded data; the entry stays and can be loaded again.
        virtual void DeleteResource() {}
    };

    class ImageRes : public BaseRes {
    public:
        SharedImageRef mImage;
        std::string mAlphaImage;
        std::string mAlphaGridImage;
        std::string mVariant;
        bool mPalletize = true;
        bool mA4R4G4B4 = false;
        bool mA8R8G8B8 = false;
        bool mDDSurface = false;
        bool mPurgeBits = false;
        bool mMinimizeSubdivisions = false;
        int mRows = 1;
        int mCols = 1;
        uint32_t mAlphaColor = 0xFFFFFF;
        AnimInfo mAnimInfo;

        ImageRes() : BaseRes(ResourceKind_Image) {}
        ~ImageRes() override { DeleteResource(); }
        void DeleteResource() override;
    };

    class SoundRes : public BaseRes {
    public:
        int mSoundId = -1;
        double mVolume = -1.0; // below 0: not given
        int mPanning = 0;
        KivoAppBase* mApp = nullptr; // whose sound manager holds the id

        SoundRes() : BaseRes(ResourceKind_Sound) {}
        ~SoundRes() override { DeleteResource(); }
        void DeleteResource() override;
    };

    class FontRes : public BaseRes {
    public:
        std::unique_ptr<Font> mFont;
        std::unique_ptr<Image> mImage; // the glyph image of a legacy font; the font borrows it
        std::string mImagePath;
        std::string mTags;
        bool mSysFont = false;
        bool mBold = false;
        bool mItalic = false;
        bool mUnderline = false;
        bool mShadow = false;
        int mSize = 0;

        FontRes();
        ~FontRes() override;
        void DeleteResource() override;
    };

    using ResMap = std::map<std::string, std::unique_ptr<BaseRes>>;
    using ResList = std::list<BaseRes*>;
    using ResGroupMap = std::map<std::string, ResList>;

    explicit ResourceManager(KivoAppBase* app);
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    virtual ~ResourceManager();

    // Registers the manifest's entries (they accumulate over calls); false once an error is kept.
    bool ReadManifestFile(const std::string& fileName);
    bool HadError() const { return mHasFailed; }
    std::string GetErrorText() const { return mError; }
    // Records an error unless one is kept already; always false.
    bool Fail(const std::string& errorText);

    virtual void StartLoadResources(const std::string& group);
    // Loads at most one entry of the current group; false at its end or on a failure.
    virtual bool LoadNextInGroup();
    virtual bool LoadGroup(const std::string& group);
    // Called after each entry loaded; nothing in the engine.
    virtual void ResourceLoaded(BaseRes* res) { (void)res; }
    bool IsGroupLoaded(const std::string& group) const { return mLoadedGroups.count(group) > 0; }

    int GetNumResourcesInMap(const ResMap& map, const std::string& group) const;
    int GetNumImages(const std::string& group) const { return GetNumResourcesInMap(mImageMap, group); }
    int GetNumSounds(const std::string& group) const { return GetNumResourcesInMap(mSoundMap, group); }
    int GetNumFonts(const std::string& group) const { return GetNumResourcesInMap(mFontMap, group); }
    int GetNumResources(const std::string& group) const {
        return GetNumImages(group) + GetNumSounds(group) + GetNumFonts(group);
    }

    // Lookups. The throwing ones never load; GetImage loads a missing image.
    SharedImageRef GetImage(const std::string& id);
    virtual SharedImageRef GetImageThrow(const std::string& id);
    virtual int GetSoundThrow(const std::string& id);
    virtual Font* GetFontThrow(const std::string& id);
    // The loaded font, or null; records nothing.
    Font* GetFont(const std::string& id);
    // The entry takes the image and owns it; false when no image entry has the id.
    bool ReplaceImage(const std::string& id, Image* image);

    virtual void DeleteResources(const std::string& group); // empty: every entry
    virtual void DeleteResourcesInMap(ResMap& map, const std::string& group);
    void DeleteMap(ResMap& map);

    const ResMap& GetImageMap() const { return mImageMap; }
    const ResMap& GetSoundMap() const { return mSoundMap; }
    const ResMap& GetFontMap() const { return mFontMap; }
    // The group's entries in manifest order, or null when the manifest has no such group.
    const ResList* GetGroupList(const std::string& group) const;

    // Nothing in the engine turns these on.
    bool mAllowMissingProgramResources = false;
    bool mAllowAlreadyDefinedResources = false;

protected:
    virtual bool ReadEntryCommon(const XMLElement& element, std::unique_ptr<BaseRes>& res, ResMap& map);
    virtual bool ReadSoundEntry(const XMLElement& element);
    virtual bool ReadImageEntry(const XMLElement& element);
    virtual bool ReadFontEntry(const XMLElement& element);
    virtual bool ReadDefaultsEntry(const XMLElement& element);
    virtual bool ParseResources();
    bool ReadManifestGroups();

    virtual bool DoLoadImage(ImageRes* res);
    virtual bool DoLoadFont(FontRes* res);
    virtual bool DoLoadSound(SoundRes* res);
    bool LoadAlphaImage(ImageRes* res, Image* image);
    bool LoadAlphaGridImage(ImageRes* res, Image* image);

    std::set<std::string> mLoadedGroups;
    ResMap mImageMap;
    ResMap mSoundMap;
    ResMap mFontMap;
    std::unique_ptr<XMLParser> mXMLParser; // only while a manifest is read
    std::string mError;
    bool mHasFailed = false;
    KivoAppBase* mApp;
    std::string mCurResGroup;
    std::string mDefaultPath;
    std::string mDefaultIdPrefix;
    bool mHadAlreadyDefinedError = false;
    ResGroupMap mResGroupMap;
    ResList* mCurResGroupList = nullptr;
    ResList::iterator mCurResGroupListItr;
    bool mHasPosition = false; // the iterator is valid for the current list
};

} // namespace Kivo
