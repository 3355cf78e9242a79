#include "tools/datacheck/DataCheck.h"
#include "tools/datacheck/EdgeMap.h"

#include "game/screens/MapLayout.h"
#include "game/screens/TMap_tutorial.h"

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
#include "engine/foundation/Buffer.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"
#include "engine/foundation/PropertiesParser.h"
#include "engine/foundation/PropertyStore.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/particles/EffectFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/sound/SoundFileReader.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundSource.h"
#include "game/characters/SpreadsheetRows.h"
#include "game/data/DataGuard.h"
#include "game/data/DataRegistry.h"
#include "game/data/Levels_Manager.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TXML_params.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/Stage.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

using Kivo::XMLElement;
using Kivo::XMLElementType;

namespace {

const char* const kInGame = "data/properties/settings_ingame.xml";
const char* const kStory = "data/properties/levels.xml";
const char* const kSurvival = "data/properties/levels_survival.xml";
const char* const kRelax = "data/properties/levels_relax.xml";
const char* const kStrings = "data/properties/default.xml";
const char* const kManifest = "data/properties/resources.xml";
const char* const kSounds = "data/properties/sound.xml";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool IsInt(const std::string& text) {
    int value = 0;
    return Kivo::StringToInt(text, &value);
}

// The game's file layer: main.pak's records first, then the disk, so an
// installed game's archive is checked as the game reads it.
bool DataExists(const std::string& path) {
    Kivo::PakFileHandle* file = Kivo::PakFileOpen(path, "rb");
    if (!file) return false;
    Kivo::PakFileClose(file);
    return true;
}

struct DataEntry {
    std::string name;
    bool folder;
};

std::vector<DataEntry> ListData(const std::string& folder) {
    std::vector<DataEntry> entries;
    Kivo::PakInterface* pak = Kivo::GetPakInterface();
    if (!pak) return entries;
    Kivo::PakFindData data;
    Kivo::PakFindHandle* handle = pak->FindFirstFile(folder + "/*.*", &data);
    if (handle == Kivo::kInvalidFindHandle) return entries;
    std::set<std::string> seen; // a name in the archive and on the disk is one entry
    do {
        if (data.fileName == "." || data.fileName == ".." || !seen.insert(Kivo::StringToUpper(data.fileName)).second) continue;
        entries.push_back({data.fileName, (data.attributes & Kivo::kFileAttributeDirectory) != 0});
    } while (pak->FindNextFile(handle, &data));
    pak->FindClose(handle);
    return entries;
}

bool IsDataFolder(const std::string& folder) { return !ListData(folder).empty(); }

// Every file below the folder, as paths relative to it; names starting with '.'
// or '_' are skipped (with their folders), as the preloading skips them.
void WalkData(const std::string& folder, const std::string& relative, std::vector<std::string>& files) {
    for (const DataEntry& entry : ListData(relative.empty() ? folder : folder + "/" + relative)) {
        if (entry.name[0] == '.' || entry.name[0] == '_') continue;
        const std::string path = relative.empty() ? entry.name : relative + "/" + entry.name;
        if (entry.folder) WalkData(folder, path, files);
        else files.push_back(path);
    }
}

std::vector<std::string> DataFilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    WalkData(folder, "", files);
    return files;
}

// Collects the ids of a properties file.
// Collects the ids of a properties file, and those given more than once: the table is
// joined from several fragments, and a second text of an id silently replaces the first.
class IdStore : public Kivo::PropertyStore {
public:
    void SetString(const std::string& id, const Kivo::WString& text) override {
        Add(id);
        if (id.rfind("IDS_UPG_BW_", 0) == 0 && id.size() > 8 && id.compare(id.size() - 8, 8, "_EFFECTS") == 0)
            effects[id] = std::string(text.begin(), text.end()); // only its marks are looked at
    }
    void SetBoolean(const std::string& id, bool) override { Add(id); }
    void SetInteger(const std::string& id, int) override { Add(id); }
    void SetDouble(const std::string& id, double) override { Add(id); }
    bool InsertStringArray(const std::string& id, const std::vector<std::string>&) override { return Add(id); }
    std::set<std::string> ids;
    std::vector<std::string> repeated;
    std::map<std::string, std::string> effects; // the purchase window's effect lines, by id

private:
    bool Add(const std::string& id) {
        if (ids.insert(id).second) return true;
        repeated.push_back(id);
        return false;
    }
};

// The manifest's group names, which the engine keeps to itself.
class GroupListingManager : public Kivo::ResourceManager {
public:
    using ResourceManager::ResourceManager;
    std::vector<std::string> GroupNames() const {
        std::vector<std::string> names;
        for (const auto& [name, list] : mResGroupMap) names.push_back(name);
        return names;
    }
};

// One count the code indexes by: elements of a section whose name holds
// `part` (and not `unless`), or equals it when `exact`.
struct ElementCount {
    const char* section;
    const char* part;
    const char* unless;
    int count;
    bool atLeast;
    const char* what;
};

int Count(const std::vector<DataCheck::Element>& elements, const ElementCount& rule) {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(), [&](const DataCheck::Element& e) {
        return e.section == rule.section && Contains(e.name, rule.part) && !(*rule.unless && Contains(e.name, rule.unless));
    }));
}

// Index of the last element matching `part` and of the first matching `later`
// in the section; the first must come before the second.
void CheckOrder(const std::vector<DataCheck::Element>& elements, const std::string& section, const std::string& first,
                const std::string& firstUnless, const std::string& later, std::vector<std::string>& problems) {
    int lastFirst = -1;
    int firstLater = -1;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const DataCheck::Element& e = elements[i];
        if (e.section != section) continue;
        if (Contains(e.name, later)) {
            if (firstLater < 0) firstLater = i;
        } else if (Contains(e.name, first) && !(firstUnless.size() && Contains(e.name, firstUnless))) {
            lastFirst = i;
        }
    }
    if (lastFirst >= 0 && firstLater >= 0 && firstLater < lastFirst)
        problems.push_back(std::string(kInGame) + ": " + section + ": a \"" + later + "\" element stands before the last \"" + first + "\" element");
}

} // namespace

bool DataCheck::ReadElements(const std::string& path, std::vector<Element>* elements) {
    if (std::find(mBadFiles.begin(), mBadFiles.end(), path) != mBadFiles.end()) return false;
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) {
        Problem(path + ": missing");
        mBadFiles.push_back(path);
        return false;
    }
    XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType == XMLElementType::StartTag && elements)
            elements->push_back({element.mSection, element.mValue, element.mAttributes});
    }
    if (parser.HasFailed()) {
        Problem(path + ":" + std::to_string(parser.GetCurrentLineNum()) + ": " + parser.GetErrorText());
        mBadFiles.push_back(path);
        return false;
    }
    return true;
}

std::vector<std::string> DataCheck::Run() {
    CheckArchive();
    CheckFiles();
    CheckDataPaths();
    CheckStrings();
    CheckResources();
    CheckSounds();
    CheckMusic();
    CheckParticles();
    CheckImageFolders();
    CheckPreloadNames();
    CheckPicturesDecode();
    CheckDeviceImages();
    CheckClientPlaceImages();
    CheckInGameSettings();
    CheckStoryTable();
    CheckModeTable(kSurvival, "Levels_survival", true);
    CheckModeTable(kRelax, "Levels_relax", false);
    CheckGameLoaders();
    CheckMap();
    CheckTableImages();
    CheckTaskImages();
    CheckTutorial();
    CheckClientLists();
    CheckScreens();
    CheckStageDrawings();
    return mProblems;
}

void DataCheck::CheckArchive() {
    // An installed game reads its data from main.pak; one that is there but
    // cannot be taken stops the game at start.
    Kivo::PakInterface* pak = Kivo::GetPakInterface();
    if (!pak || !Kivo::FileExists("main.pak")) return;
    if (!pak->AddPakFile("main.pak")) Problem("main.pak " + pak->GetAddError());
}

void DataCheck::CheckDataPaths() {
    // A path in the data is read relative to the game's folder; one that climbs
    // out of it, or starts at the root, would read what is not the game's.
    for (const std::string& problem : DataGuard::PathProblems()) Problem(problem);
}

void DataCheck::CheckFiles() {
    for (const DataRegistry::DataFile& file : DataRegistry::DataFiles()) {
        if (file.format != "xml") continue; // the others are read by their own checks
        ReadElements(file.path, nullptr);
    }
    for (const std::string& path : DataGuard::LayoutFiles())
        if (std::find(mBadFiles.begin(), mBadFiles.end(), path) == mBadFiles.end())
            for (const std::string& problem : DataGuard::LayoutProblems(path)) Problem(problem);
}

void DataCheck::CheckStrings() {
    Kivo::Buffer buffer;
    if (!mApp.ReadBufferFromFile(kStrings, &buffer, true)) {
        Problem(std::string(kStrings) + ": missing");
        return;
    }
    IdStore store;
    Kivo::PropertiesParser parser(store);
    if (!parser.ReadPropertiesFile(buffer)) Problem(std::string(kStrings) + ": " + parser.GetErrorText());
    for (const std::string& id : DataRegistry::TextIds())
        if (!store.ids.count(id)) Problem(std::string(kStrings) + ": no text \"" + id + "\"");
    for (const std::string& id : store.repeated) Problem(std::string(kStrings) + ": text \"" + id + "\" is defined more than once");
    // The purchase window puts the value in place of the first "%d" and shows the rest as it
    // stands, so "%%" would show as two marks.
    for (const auto& [id, text] : store.effects) {
        const size_t at = text.find("%d");
        if (at == std::string::npos || text.find("%d", at + 2) != std::string::npos || text.find("%%") != std::string::npos)
            Problem(std::string(kStrings) + ": effect text \"" + id + "\" needs one \"%d\" and no \"%%\"");
    }
    mTextIds = std::move(store.ids);
    mHaveTextIds = true;
}

void DataCheck::CheckResources() {
    GroupListingManager manager(&mApp);
    if (!manager.ReadManifestFile(kManifest)) {
        Problem(std::string(kManifest) + ": " + manager.GetErrorText());
        return;
    }
    // Every resource the game binds by name is in the manifest.
    for (int id = 0; id < Res::RESOURCE_ID_MAX; ++id) {
        std::string name = Res::GetStringIdById(id);
        if (!manager.GetImageMap().count(name) && !manager.GetFontMap().count(name) && !manager.GetSoundMap().count(name))
            Problem(std::string(kManifest) + ": no resource \"" + name + "\"");
    }
    std::vector<std::string> groups = manager.GroupNames();
    for (const std::string& group : DataRegistry::StartupResourceGroups())
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            Problem(std::string(kManifest) + ": no resource group \"" + group + "\"");
    for (const std::string& group : groups) {
        GroupListingManager loader(&mApp); // a fresh manager per group, so one failure hides no other
        loader.ReadManifestFile(kManifest);
        if (!loader.LoadGroup(group)) Problem(std::string(kManifest) + ": group \"" + group + "\": " + loader.GetErrorText());
    }
}

void DataCheck::CheckSounds() {
    std::vector<Element> elements;
    if (!ReadElements(kSounds, &elements)) return;
    for (int sound = 0; sound < SoundId::kCount; ++sound) {
        std::string name = SoundId::GetName(sound);
        auto it = std::find_if(elements.begin(), elements.end(),
                               [&](const Element& e) { return e.section == "Volumes/Sounds/Sfx" && e.name == name; });
        if (it == elements.end()) {
            Problem(std::string(kSounds) + ": no sound \"" + name + "\"");
            continue;
        }
        auto file = it->attributes.find("file");
        if (file == it->attributes.end() || file->second.empty()) Problem(std::string(kSounds) + ": sound \"" + name + "\" names no file");
        else if (mApp.mSoundManager && mApp.mSoundManager->LoadSound(file->second) < 0)
            Problem(std::string(kSounds) + ": sound \"" + name + "\": \"" + file->second + "\" does not load");
    }
    // Each client type's voice folder holds voices.
    auto types = std::find_if(elements.begin(), elements.end(),
                              [](const Element& e) { return e.section == "Volumes/Sounds" && e.name == "ClientTypes"; });
    if (types == elements.end()) {
        Problem(std::string(kSounds) + ": no \"ClientTypes\" voice folders");
        return;
    }
    for (int type = 1; type <= ClientVoices::kTypes; ++type) {
        auto folder = types->attributes.find("Type_" + std::to_string(type));
        bool hasVoice = false;
        if (folder != types->attributes.end() && !folder->second.empty())
            for (const DataEntry& entry : ListData(folder->second)) {
                const std::string upper = Kivo::StringToUpper(entry.name);
                if (entry.folder || upper.size() <= 4 || upper.substr(upper.size() - 4) != ".OGG") continue;
                hasVoice = true;
                // The game skips names starting with '.' or '_'; every other voice must decode.
                if (entry.name[0] != '.' && entry.name[0] != '_') CheckSoundDecodes(folder->second + "/" + entry.name, "voice");
            }
        if (!hasVoice) Problem(std::string(kSounds) + ": client type " + std::to_string(type) + " has no voices");
    }
}

void DataCheck::CheckSoundDecodes(const std::string& path, const char* what) {
    std::unique_ptr<Kivo::PakSoundSource> source = Kivo::PakSoundSource::Open(path);
    if (!source) {
        Problem(path + ": the " + std::string(what) + " is missing");
        return;
    }
    Kivo::DecodedSound sound;
    if (!Kivo::ReadOggSound(*source, &sound) || sound.data.empty()) Problem(path + ": the " + std::string(what) + " does not decode");
}

void DataCheck::CheckMusic() {
    for (const std::string& path : DataRegistry::MusicFiles())
        if (!path.empty()) CheckSoundDecodes(path, "music");
}

void DataCheck::CheckParticles() {
    PyroParticles::EffectDefinition definition;
    std::string error;
    if (!PyroParticles::ReadEffectFile(ParticleManager::kEffectFileName, definition, error))
        Problem(ParticleManager::EffectFileProblem(ParticleManager::kEffectFileName, error));
}

void DataCheck::CheckDeviceImages() {
    for (const std::string& image : DataRegistry::SideDishImages()) {
        bool found = false;
        for (const char* extension : {".png", ".jpg"}) found = found || DataExists(image + extension);
        if (!found) Problem(image + ": no image");
    }
    for (int badge = 1; badge <= DataRegistry::kStaffBadges; ++badge)
        if (!DataExists(DataRegistry::StaffBadgeImage(badge) + ".png"))
            Problem(DataRegistry::StaffBadgeImage(badge) + ": no image");
}

void DataCheck::CheckImageFolders() {
    for (const std::string& folder : DataRegistry::StartupImageFolders()) {
        bool hasImage = false;
        for (const std::string& file : DataFilesBelow(folder)) {
            const std::string name = Kivo::StringToUpper(file);
            if (Contains(name, ".PNG") || Contains(name, ".JPG")) hasImage = true;
        }
        if (!hasImage) Problem(folder + ": no image to preload");
    }
}

void DataCheck::CheckPreloadNames() {
    // A level load drops every preloaded picture whose upper-cased path holds
    // "CLIENTS" or "STAGE", meant for the previous level's clients and stage;
    // any other picture so named would be released for good and read again
    // from disk while the game runs.
    std::vector<std::string> folders = DataRegistry::StartupImageFolders();
    for (const std::string& folder : DataRegistry::LevelImageFolders()) folders.push_back(folder);
    for (const std::string& folder : folders) {
        for (const std::string& file : DataFilesBelow(folder)) {
            const std::string upper = Kivo::StringToUpper(folder + "/" + file);
            if (!Contains(upper, ".PNG") && !Contains(upper, ".JPG")) continue;
            if (upper.rfind("DATA/IMAGES/GFX/CHARS/CLIENTS/", 0) == 0 || upper.rfind("DATA/IMAGES/GFX/BGS/STAGE_", 0) == 0) continue;
            if (Contains(upper, "CLIENTS") || Contains(upper, "STAGE"))
                Problem(folder + "/" + file + ": a preloaded picture whose name holds CLIENTS or STAGE is dropped at every level load");
        }
    }
}

void DataCheck::CheckPicturesDecode() {
    // The game draws whatever the reader gives: a picture that is empty, cut or
    // no picture at all would be a hole in the scene, so each one is decoded.
    for (const std::string& file : DataFilesBelow("data/images")) {
        const std::string upper = Kivo::StringToUpper(file);
        if (upper.size() < 4 || (upper.compare(upper.size() - 4, 4, ".PNG") != 0 && upper.compare(upper.size() - 4, 4, ".JPG") != 0)) continue;
        const std::string path = "data/images/" + file;
        std::unique_ptr<Kivo::ImageLib::Image> image = Kivo::ImageLib::GetImage(path, false);
        if (!image || image->mWidth <= 0 || image->mHeight <= 0) Problem(path + ": not a readable picture");
    }
}

void DataCheck::CheckClientPlaceImages() {
    for (const std::string& pattern : DataRegistry::ClientPlaceImages()) {
        const bool perStage = Contains(pattern, "%d");
        for (int stage = 1; stage <= (perStage ? DataRegistry::kStages : 1); ++stage) {
            std::string path = pattern;
            if (perStage) path.replace(path.find("%d"), 2, std::to_string(stage));
            if (!DataExists(path + ".png")) Problem(path + ": missing picture of the client places");
        }
    }
}

void DataCheck::CheckInGameSettings() {
    std::vector<Element> elements;
    if (!ReadElements(kInGame, &elements)) return;
    using R = DataRegistry;
    const ElementCount rules[] = {
        {"Settings/InGame/Articles", "Article_", "Article_Zone_", R::kOrderCounters, false, "order counters"},
        {"Settings/InGame/Articles", "Article_Zone_", "", R::kOrderCounters, false, "order counter zones"},
        {"Settings/InGame/Client_Articles", "Client_Article_", "", R::kClientPlaces, false, "client places"},
        {"Settings/InGame/FoodsUpgrades", "FoodsUpgrade_", "", R::kFoodUpgradeMachines, false, "food-upgrade machines"},
        {"Settings/InGame/FoodsUpgrades", "FoodsUpgradeZone_", "", R::kFoodUpgradeMachines, false, "food-upgrade machine zones"},
        {"Settings/InGame/FoodsUpgrades", "Device_", "", R::kFoodUpgradeMachines, false, "food-upgrade staff records"},
        {"Settings/InGame/SimpleFoodMakers", "SimpleFoodMaker_", "SimpleFoodMaker_buttons_", R::kSideDishKinds, false, "side-dish machines"},
        {"Settings/InGame/SimpleFoodMakers", "SimpleFoodMakerZone_", "", R::kSideDishKinds, false, "side-dish machine zones"},
        {"Settings/InGame/SimpleFoodMakers", "Device_", "", R::kSideDishKinds, false, "side-dish staff records"},
        {"Settings/InGame/Foods", "FoodCost_", "", R::kBurgerKinds, false, "burger prices"},
        {"Settings/InGame/Foods", "Simple_Food_", "", R::kSideDishKinds, false, "side-dish prices"},
        {"Settings/InGame/Foods", "Upgrade_", "", R::kFoodUpgradeMachines, false, "layer prices"},
        {"Settings/InGame/Stoves", "Stove_", "Stove_Zone_", R::kStoves, false, "stoves"},
        {"Settings/InGame/Stoves", "Stove_Zone_", "", R::kStoves, false, "stove zones"},
        {"Settings/InGame/Stoves", "Device_", "", R::kStoves, false, "stove staff records"},
        {"Settings/InGame/Tables", "Table_", "Table_Zone_", R::kTables, false, "tables"},
        {"Settings/InGame/Tables", "Table_Zone_", "", R::kTables, false, "table zones"},
        {"Settings/InGame/Chairs", "Chair_", "", R::kTables, false, "chair pairs"},
        {"Settings/InGame/Passers", "Passer_", "", R::kPasserKinds, true, "passer-by kinds"},
        {"Settings/Stages", "Stage_", "", R::kStages, false, "stages"},
    };
    for (const ElementCount& rule : rules) {
        int found = Count(elements, rule);
        if (rule.atLeast ? found < rule.count : found != rule.count)
            Problem(std::string(kInGame) + ": " + rule.section + ": " + std::to_string(found) + " " + rule.what + ", " +
                    (rule.atLeast ? "at least " : "") + std::to_string(rule.count) + " needed");
    }
    for (int kind = 1; kind <= R::kSideDishKinds; ++kind) {
        std::string section = "Settings/InGame/SimpleFoodMakers/SimpleFoodMaker_buttons_" + std::to_string(kind);
        std::vector<std::string> names;
        for (const Element& e : elements)
            if (e.section == section) names.push_back(e.name);
        if (names != std::vector<std::string>{"Button_1", "Button_2", "Button_3"})
            Problem(std::string(kInGame) + ": " + section + ": the buttons are not Button_1, Button_2, Button_3");
    }
    // Zone entries fall at the list ends only when every device comes first, and
    // a side dish finds its effect at entry 3 + kind only after the burgers'.
    CheckOrder(elements, "Settings/InGame/Articles", "Article_", "Article_Zone_", "Article_Zone_", mProblems);
    CheckOrder(elements, "Settings/InGame/Stoves", "Stove_", "Stove_Zone_", "Stove_Zone_", mProblems);
    CheckOrder(elements, "Settings/InGame/Tables", "Table_", "Table_Zone_", "Table_Zone_", mProblems);
    // The button groups' own elements count as machines too.
    CheckOrder(elements, "Settings/InGame/SimpleFoodMakers", "SimpleFoodMaker_", "SimpleFoodMaker_buttons_",
               "SimpleFoodMaker_buttons_", mProblems);
    CheckOrder(elements, "Settings/InGame/Foods", "FoodCost_", "", "Simple_Food_", mProblems);
    // Hint zone n of the bottom bar shows the text IDS_INTER_UI_TEXT_n.
    int zones = 0;
    for (const Element& e : elements)
        if (e.section == "Settings/InGame/UI/Zones" && Contains(e.name, "Zone_")) ++zones;
    for (int zone = 1; mHaveTextIds && zone <= zones; ++zone) {
        std::string id = "IDS_INTER_UI_TEXT_" + std::to_string(zone);
        if (!mTextIds.count(id)) Problem(std::string(kStrings) + ": no text \"" + id + "\" for hint zone " + std::to_string(zone));
    }
    // The smile bands the attraction counts in, and one hire price for every device to staff.
    auto find = [&elements](const char* section, const char* name) -> const Element* {
        for (const Element& e : elements)
            if (e.section == section && e.name == name) return &e;
        return nullptr;
    };
    const Element* hearts = find("Settings/InGame/Attract", "Hearts_num");
    for (int band = 0; band < 5; ++band) {
        const std::string key = "level_" + std::to_string(band) + "_" + std::to_string(band + 1);
        const bool given = hearts && hearts->attributes.count(key) && IsInt(hearts->attributes.at(key));
        if (!given)
            Problem(std::string(kInGame) + ": Settings/InGame/Attract: \"Hearts_num\" has no number \"" + key + "\"");
    }
    int prices = 0;
    if (const Element* costs = find("Settings/InGame/Staffs", "Costs"))
        while (costs->attributes.count("staff_" + std::to_string(prices + 1))) ++prices;
    if (prices < DataRegistry::kHirePrices)
        Problem(std::string(kInGame) + ": Settings/InGame/Staffs: \"Costs\" has " + std::to_string(prices) +
                " hire prices, at least " + std::to_string(DataRegistry::kHirePrices) + " needed");
    CheckClientTypes(elements);
    CheckStaffLooks(elements);
    CheckStages(elements);
    CheckInterior(elements);
}

namespace {

bool HasPicture(const std::string& path) {
    for (const char* extension : {".png", ".jpg"})
        if (DataExists(path + extension)) return true;
    return false;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

} // namespace

void DataCheck::CheckInterior(const std::vector<Element>& elements) {
    int looks = 0;
    std::vector<std::string> buttons, items;
    for (const Element& e : elements) {
        auto attribute = [&e](const char* name) {
            auto it = e.attributes.find(name);
            return it == e.attributes.end() ? std::string() : it->second;
        };
        if (e.section == "Settings/InGame" && e.name == "Interier") Kivo::StringToInt(attribute("num"), &looks);
        if (e.section == "Settings/InGame/Interier" && !attribute("bttn_x").empty()) buttons.push_back(e.name);
        if (e.section == "Settings/InGame/InterierTable" && e.name.compare(0, 6, "Table_") == 0) {
            const std::string path = attribute("img_path");
            if (path.empty() || path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':') || Contains(path, ".."))
                Problem(std::string(kInGame) + ": Settings/InGame/InterierTable/" + e.name + ": img_path \"" + path +
                        "\" is empty, absolute or leaves the stage folder");
            else items.push_back(path);
        }
    }
    if (looks < 1) Problem(std::string(kInGame) + ": Settings/InGame: \"Interier\" \"num\" is below 1");
    // The interior reads the floor's and the walls' button offsets as the first two.
    if (buttons.size() < 2 || buttons[0] != "Floor" || buttons[1] != "Wall")
        Problem(std::string(kInGame) + ": Settings/InGame/Interier: the first two buttons are not Floor, Wall");
    for (const std::string& path : DataRegistry::InteriorButtonImages())
        if (!HasPicture(path)) Problem(path + ": no picture");
    for (int stage = 1; stage <= DataRegistry::kStages; ++stage) {
        const std::string s = std::to_string(stage);
        std::vector<std::string> wanted;
        for (const std::string& pattern : DataRegistry::StageImages()) {
            const std::string path = Replace(pattern, "%d", s);
            if (!Contains(path, "%n")) wanted.push_back(path);
            for (int look = 1; Contains(path, "%n") && look <= looks; ++look) wanted.push_back(Replace(path, "%n", std::to_string(look)));
        }
        for (const std::string& item : items) wanted.push_back(Replace(DataRegistry::kStageItemFolder, "%d", s) + item);
        for (const std::string& path : wanted)
            if (!HasPicture(path)) Problem(path + ": no picture");
    }
}

void DataCheck::CheckClientTypes(const std::vector<Element>& elements) {
    const std::string prefix = "Settings/Clients/Type_";
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Element*>> types;
    for (const Element& e : elements) {
        if (e.section.compare(0, prefix.size(), prefix) != 0) continue;
        std::string type = e.section.substr(0, e.section.find('/', prefix.size()));
        if (!types.count(type)) order.push_back(type);
        types[type].push_back(&e);
    }
    if (static_cast<int>(order.size()) != DataRegistry::kClientTypes)
        Problem(std::string(kInGame) + ": " + std::to_string(order.size()) + " client types, " +
                std::to_string(DataRegistry::kClientTypes) + " needed");
    const std::vector<std::string>& wanted = DataRegistry::ClientTypeElements();
    for (const std::string& type : order) {
        for (const std::string& name : wanted) {
            long found = std::count_if(types[type].begin(), types[type].end(), [&](const Element* e) { return e->name == name; });
            if (found != 1) Problem(std::string(kInGame) + ": " + type + ": \"" + name + "\" " + (found ? "given more than once" : "missing"));
        }
        CheckClientFolders(type, types[type]);
        for (const Element* e : types[type]) {
            if (e->name != "Stages") continue;
            for (int stage = 1; stage <= DataRegistry::kStages; ++stage) {
                auto it = e->attributes.find("s_" + std::to_string(stage));
                if (it == e->attributes.end() || it->second.size() != 1)
                    Problem(std::string(kInGame) + ": " + type + ": Stages s_" + std::to_string(stage) + " is not one folder letter or '-'");
            }
        }
    }
}

void DataCheck::CheckStaffLooks(const std::vector<Element>& elements) {
    std::vector<std::string> sectionsInOrder;
    for (const Element& e : elements)
        if (e.section.compare(0, 25, "Settings/InGame/Personnel") == 0 && e.section.size() > 25 &&
            (sectionsInOrder.empty() || sectionsInOrder.back() != e.section))
            sectionsInOrder.push_back(e.section);
    if (sectionsInOrder != DataRegistry::StaffLookSections())
        Problem(std::string(kInGame) + ": the staff looks are not Male, Female, Blonde, once each, in that order");
    for (const std::string& section : DataRegistry::StaffLookSections()) {
        for (const std::string& name : DataRegistry::StaffLookElements()) {
            long found = std::count_if(elements.begin(), elements.end(), [&](const Element& e) { return e.section == section && e.name == name; });
            if (found != 1) Problem(std::string(kInGame) + ": " + section + ": \"" + name + "\" " + (found ? "given more than once" : "missing"));
        }
    }
}

void DataCheck::CheckStages(const std::vector<Element>& elements) {
    const Element* levels = nullptr;
    for (const Element& e : elements) {
        if (e.section != "Settings/Stages") continue;
        if (e.name == "Levels") levels = &e;
        if (e.name == "GameComplete") {
            auto it = e.attributes.find("level_compl_ind");
            int value = 0;
            if (it != e.attributes.end() && Kivo::StringToInt(it->second, &value)) mLastStoryLevel = value;
        }
    }
    if (mLastStoryLevel < 1) Problem(std::string(kInGame) + ": Settings/Stages: no \"GameComplete\" \"level_compl_ind\"");
    // Each stage plays its own music track.
    for (int stage = 1; stage <= DataRegistry::kStages; ++stage) {
        const std::string name = "Stage_" + std::to_string(stage);
        int track = 0;
        bool found = false;
        for (const Element& e : elements) {
            if (e.section != "Settings/Stages" || e.name != name) continue;
            found = true;
            auto it = e.attributes.find("Track");
            if (it == e.attributes.end() || !Kivo::StringToInt(it->second, &track)) track = 0;
        }
        if (found && (track < 1 || track > DataRegistry::kMusicTracks))
            Problem(std::string(kInGame) + ": Settings/Stages: " + name + " has no \"Track\" of 1-" +
                    std::to_string(DataRegistry::kMusicTracks));
    }
    if (!levels) {
        Problem(std::string(kInGame) + ": Settings/Stages: no \"Levels\" stage ranges");
        return;
    }
    // The stages follow each other without a gap and end with the story.
    int next = 1;
    for (int stage = 1; stage <= DataRegistry::kStages; ++stage) {
        int first = 0;
        int last = 0;
        auto s = levels->attributes.find("s" + std::to_string(stage) + "_s");
        auto e = levels->attributes.find("s" + std::to_string(stage) + "_e");
        if (s == levels->attributes.end() || e == levels->attributes.end() || !Kivo::StringToInt(s->second, &first) ||
            !Kivo::StringToInt(e->second, &last) || first != next || last < first) {
            Problem(std::string(kInGame) + ": Settings/Stages: stage " + std::to_string(stage) + " does not run on from level " + std::to_string(next));
            return;
        }
        next = last + 1;
    }
    if (mLastStoryLevel >= 1 && next - 1 != mLastStoryLevel)
        Problem(std::string(kInGame) + ": Settings/Stages: the stages end at level " + std::to_string(next - 1) +
                ", \"level_compl_ind\" is " + std::to_string(mLastStoryLevel));
}

void DataCheck::CheckStoryTable() {
    if (!ReadElements(kStory, nullptr)) return;
    // The rows as the level reader counts them: the cell texts of each row.
    std::vector<std::vector<std::string>> rows;
    Kivo::XMLParser parser;
    parser.OpenFile(kStory);
    XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType == XMLElementType::StartTag && element.mValue == "Row" && element.mSection == "Workbook/ss:Worksheet/Table")
            rows.emplace_back();
        else if (element.mType == XMLElementType::Text && element.mSection == "Workbook/ss:Worksheet/Table/Row/Cell/Data" && !rows.empty())
            rows.back().push_back(element.mValue);
    }
    if (rows.empty()) {
        Problem(std::string(kStory) + ": no rows");
        return;
    }
    const std::string where = std::string(kStory) + ": level row ";
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        std::string row = where + std::to_string(r);
        const std::vector<std::string> shape = DataGuard::StoryRowProblems(row, cells);
        for (const std::string& problem : shape) Problem(problem);
        if (static_cast<int>(cells.size()) < DataRegistry::kLevelRowCells) continue;
        if (cells[0] != std::to_string(r)) Problem(row + ": holds level \"" + cells[0] + "\"");
        for (int cell : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18, 19, 20, 23})
            if (!IsInt(cells[cell - 1])) Problem(row + ": cell " + std::to_string(cell) + " \"" + cells[cell - 1] + "\" is not a number");
        int doorX = 0, doorY = 0;
        if (Kivo::StringToInt(cells[1], &doorX) && Kivo::StringToInt(cells[2], &doorY) &&
            (doorX - DataRegistry::kExitLeftOfDoor < 0 || doorX >= DataRegistry::kScreenWidth || doorY < 0 ||
             doorY >= DataRegistry::kScreenHeight))
            Problem(row + ": the door point " + std::to_string(doorX) + "," + std::to_string(doorY) + " or its exit point " +
                    std::to_string(doorX - DataRegistry::kExitLeftOfDoor) + "," + std::to_string(doorY) + " is off the screen");
        int level = 0;
        if (Kivo::StringToInt(cells[0], &level)) {
            mDeviceCells[level] = {cells[12], cells[13], cells[14], cells[15]};
            Kivo::StringToInt(cells[22], &mDevicePurchases[level]);
            // Its tasks: each target above 0 (money, smiles, clients, staff), each food to
            // cook or sell (items of eight characters, the count in the last two), the device.
            int tasks = 0;
            for (int cell : {17, 18, 19, 20}) {
                int target = 0;
                tasks += Kivo::StringToInt(cells[size_t(cell - 1)], &target) && target > 0;
            }
            for (int cell : {21, 22})
                for (size_t at = 0; at + 7 <= cells[size_t(cell - 1)].size(); at += 8) {
                    int count = 0;
                    tasks += Kivo::StringToInt(cells[size_t(cell - 1)].substr(at + 5, 2), &count) && count > 0;
                }
            tasks += !DataRegistry::TaskDeviceIcon(mDevicePurchases[level]).empty() || mDevicePurchases[level] / 10 == 3;
            mStoryTasks[level] = tasks;
        }
    }
    if (mLastStoryLevel >= 1 && static_cast<int>(rows.size()) - 1 != mLastStoryLevel)
        Problem(std::string(kStory) + ": " + std::to_string(rows.size() - 1) + " level rows, \"level_compl_ind\" is " + std::to_string(mLastStoryLevel));
}

void DataCheck::CheckGameLoaders() {
    const std::string upgrades = TXML_params::kUpgradesPath;
    for (const char* path : {TXML_params::kUpgradesPath, TXML_params::kSettingsPath, TXML_params::kLevelsPath})
        if (std::find(mBadFiles.begin(), mBadFiles.end(), path) != mBadFiles.end()) return;
    // The game's own readers, as a game start and the level preparation run them.
    TXML_params params;
    GameTheater::Stage::GetInstance().selectedLevel = -10;
    params.LoadInGameSettings();
    params.LoadGlobal();
    params.LoadUpgrades();
    // What the game's own reader warns about (counts, cel grids, the twinkle interval) is refused here.
    for (const std::string& problem : CheckParams(params)) Problem(std::string(kInGame) + ": " + problem);
    struct Wanted {
        const char* what;
        int have;
        int need;
    };
    const Wanted lists[] = {
        {"stove times", params.Stove_Time.Size(), 4},
        {"food-upgrade times", params.FoodUpgrades_Time.Size(), 4},
        {"side-dish times", params.SingleFoodMakers_Time.Size(), 4},
        {"bonus times", params.Time_Bonus.Size(), 3},
        {"food provisions", params.Foods_Provision.Size(), 6},
    };
    for (const Wanted& list : lists)
        if (list.have != list.need)
            Problem(upgrades + ": " + std::to_string(list.have) + " " + list.what + ", " + std::to_string(list.need) + " needed");
    for (int level = 1; level <= params.GameComplete.level_compl_ind; ++level) {
        if (!params.LoadLevelRow(level)) {
            Problem(std::string(kStory) + ": the game finds no row of level " + std::to_string(level));
            continue;
        }
        int stage = Levels_Manager::GetInstance().GetStageOfLevel(level);
        if (stage < 1 || stage > DataRegistry::kStages)
            Problem(std::string(kStory) + ": level " + std::to_string(level) + " lies in no stage");
    }
    // Every number the readers met that is no whole number or beyond the int's range,
    // with its file, element and attribute (or level row and cell).
    std::set<std::string> seen;
    for (const std::string& problem : params.loadProblems)
        if (seen.insert(problem).second && std::find(mProblems.begin(), mProblems.end(), problem) == mProblems.end()) Problem(problem);
}

void DataCheck::CheckModeTable(const std::string& path, const std::string& root, bool survival) {
    std::vector<Element> elements;
    if (!ReadElements(path, &elements)) return;
    int rows = 0;
    bool staff = false;
    bool clients = false;
    for (const Element& e : elements) {
        if (e.section != root) continue;
        if (Contains(e.name, "Task_")) {
            ++rows;
            for (const char* key : {"Money", "Time"}) {
                auto it = e.attributes.find(key);
                if (it == e.attributes.end() || !IsInt(it->second)) Problem(path + ": " + e.name + ": no number \"" + key + "\"");
            }
        }
        staff = staff || e.name == "Start_Personnels";
        clients = clients || e.name == "Clients";
    }
    if (rows == 0) Problem(path + ": no \"Task_\" row under \"" + root + "\"");
    // Each number the level reads lies in its range, as the game checks it before a level.
    for (const std::string& problem : DataGuard::ModeTableProblems(path, root)) Problem(problem);
    if (survival) mSurvivalLevels = rows;
    if (!staff) Problem(path + ": no \"Start_Personnels\" under \"" + root + "\"");
    if (survival && !clients) Problem(path + ": no \"Clients\" under \"" + root + "\"");
}

// The world map's layout: a point for every story level and one per stage,
// all on the map; rivals the points name; award ranks inside the rating's
// zones; the rivals' names and the map's pictures.
void DataCheck::CheckMap() {
    GameScreens::MapLayout layout;
    layout.Load(kInGame, "data/properties/settings.xml");
    const std::string where = "data/properties/settings.xml: Settings/Map";
    if (layout.storyPoints.empty()) Problem(where + "/Points: missing");
    for (int level = 1; level <= layout.lastStoryLevel; ++level) {
        bool found = false;
        for (const GameScreens::MapPoint& p : layout.storyPoints) found = found || p.levelIndex == level;
        if (!found) Problem(where + "/Points: no point for story level " + std::to_string(level));
    }
    if (static_cast<int>(layout.survRelaxPoints.size()) != DataRegistry::kStages)
        Problem(where + "/Points_Surv_Relax: " + std::to_string(layout.survRelaxPoints.size()) + " points, not one per stage");
    auto onMap = [&](const GameScreens::MapPoint& p, const std::string& list) {
        if (p.x < 0 || p.x >= 800 || p.y < 0 || p.y >= 600)
            Problem(where + "/" + list + ": a point outside the map at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    };
    const int rivals = static_cast<int>(layout.story.rivalScores.size());
    for (const GameScreens::MapPoint& p : layout.storyPoints) {
        onMap(p, "Points");
        if (p.cpuIndex < 0 || p.cpuIndex > rivals)
            Problem(where + "/Points: level " + std::to_string(p.levelIndex) + " names rival " + std::to_string(p.cpuIndex) +
                    " of " + std::to_string(rivals));
    }
    for (const GameScreens::MapPoint& p : layout.survRelaxPoints) onMap(p, "Points_Surv_Relax");
    if (layout.storyAwards.empty()) Problem(where + "/Bonuses: no story award");
    // The story rating has a zone for every row but the player's last one.
    for (size_t i = 0; i < layout.storyAwards.size(); ++i) {
        const int rank = layout.storyAwards[i].rank;
        if (rank < 0 || rank > rivals)
            Problem(where + "/Bonuses: award " + std::to_string(i + 1) + " has rank " + std::to_string(rank) +
                    " outside the rating's " + std::to_string(rivals) + " zones");
    }
    if (layout.brandCalcSteps <= 0) Problem(where + "/Brand_anim_score: calc_time must be positive");
    auto imageExists = [](const std::string& path) {
        for (const char* ext : {".png", ".jpg"})
            if (DataExists(path + ext)) return true;
        return false;
    };
    for (const std::string& image : DataRegistry::MapImages())
        if (!imageExists(image)) Problem(image + ": missing");
    for (size_t i = 0; i < layout.storyAwards.size(); ++i)
        for (const std::string& pattern : DataRegistry::MapAwardImagePatterns()) {
            const std::string image = Kivo::FormatToString(pattern.c_str(), static_cast<int>(i) + 1);
            if (!imageExists(image)) Problem(image + ": missing");
        }
    for (const std::string& name : layout.souvenirNames)
        for (const std::string& suffix : {std::string(), std::string("_2")})
            if (!imageExists("data/images/gui/Map/Souvenirs/" + name + suffix))
                Problem("data/images/gui/Map/Souvenirs/" + name + suffix + ": missing");
    const size_t counts[3] = {layout.story.rivalScores.size(), layout.survival.rivalScores.size(),
                              layout.relax.rivalScores.size()};
    for (int mode = 0; mHaveTextIds && mode < 3; ++mode)
        for (size_t i = 0; i < counts[mode]; ++i) {
            const std::string id = Kivo::FormatToString(DataRegistry::MapRivalNamePatterns()[mode].c_str(), static_cast<int>(i) + 1);
            if (!mTextIds.count(id)) Problem(std::string(kStrings) + ": no text \"" + id + "\" for a rival");
        }
    // The tutorial ends on a step without OK, where a click on a level point closes it.
    const std::vector<GameScreens::TMap_tutorial::Step> steps = GameScreens::TMap_tutorial::LoadSteps();
    if (steps.empty()) Problem(where + "/Tutorial: no step");
    else if (steps.back().ok) Problem(where + "/Tutorial: the last step has OK, so no click on a point ends it");
    for (size_t i = 0; mHaveTextIds && i < steps.size(); ++i) {
        const std::string id = "IDS_MAP_TUTOR_STEP_" + std::to_string(i + 1);
        if (!mTextIds.count(id)) Problem(std::string(kStrings) + ": no text \"" + id + "\" for a tutorial step");
    }
    // The award page holds the story awards and the two cups, each with its text and its hint.
    for (size_t i = 0; mHaveTextIds && i < layout.storyAwards.size() + 2; ++i)
        for (int offset : {1, 101}) {
            const std::string id = "IDS_BONUS_" + std::to_string(static_cast<int>(i) + offset);
            if (!mTextIds.count(id)) Problem(std::string(kStrings) + ": no text \"" + id + "\" for an award");
        }
}

void DataCheck::CheckTableImages() {
    for (const std::string& pattern : DataRegistry::TableImages()) {
        const bool perStage = Contains(pattern, "%d");
        for (int stage = 1; stage <= (perStage ? DataRegistry::kStages : 1); ++stage) {
            const std::string path = perStage ? Kivo::FormatToString(pattern.c_str(), stage) : pattern;
            bool found = false;
            for (const char* extension : {".png", ".jpg", ".gif", ".tga"})
                found = found || DataExists(path + extension);
            if (!found) Problem(path + ": missing image");
        }
    }
}

// The tutorial windows' layout: the general elements, enough step records for each
// tutorial, a record for every bonus window, the texts they show and their pictures.
void DataCheck::CheckTutorial() {
    const std::string path = DataRegistry::kTutorialFile;
    std::vector<Element> elements;
    if (!ReadElements(path, &elements)) return;
    auto has = [&](const std::string& section, const std::string& name) {
        for (const Element& e : elements)
            if (e.section == section && e.name == name) return true;
        return false;
    };
    for (const char* name : {"Text", "Ok", "Arrow", "Skip"})
        if (!has("Game/Tutorial", name)) Problem(path + ": no \"" + name + "\" element");
    std::vector<std::string> levels;
    for (const Element& e : elements)
        if (e.section == "Game/Tutorial" && Contains(e.name, "Level_")) levels.push_back(e.name);
    const std::vector<int>& minimum = DataRegistry::TutorialMinimumSteps();
    const char* const textIds[] = {"IDS_GAME_TUTOR_STEP_", "IDS_GAME_TUTOR2_STEP_", "IDS_GAME_TUTOR3_STEP_"};
    if (levels.size() < minimum.size())
        Problem(path + ": " + std::to_string(levels.size()) + " tutorials, " + std::to_string(minimum.size()) + " wanted");
    for (size_t t = 0; t < levels.size() && t < minimum.size(); ++t) {
        const std::string& name = levels[t];
        const size_t at = name.find("Level_");
        if (at + 6 >= name.size() || name[at + 6] < '0' || name[at + 6] > '9')
            Problem(path + ": \"" + name + "\" names no level");
        int steps = 0;
        for (const Element& e : elements)
            if (e.section == "Game/Tutorial/" + name && Contains(e.name, "Step_")) ++steps;
        if (steps < minimum[t])
            Problem(path + ": " + name + " has " + std::to_string(steps) + " steps, at least " +
                    std::to_string(minimum[t]) + " wanted");
        for (int n = 0; mHaveTextIds && n < steps; ++n) {
            const std::string id = textIds[t] + std::to_string(n);
            if (!mTextIds.count(id)) Problem(std::string(kStrings) + ": no text \"" + id + "\" for " + name);
        }
    }
    for (int number : DataRegistry::BonusWindowNumbers()) {
        if (!has("Game/Tutorial", "BonusWindow_" + std::to_string(number)))
            Problem(path + ": no \"BonusWindow_" + std::to_string(number) + "\" record");
        // Every number above 54 shows the text of 55.
        const std::string id = "IDS_GAME_BONUS_WINDOW_" + std::to_string(number > 54 ? 55 : number);
        if (mHaveTextIds && !mTextIds.count(id)) Problem(std::string(kStrings) + ": no text \"" + id + "\"");
    }
    for (const std::string& image : DataRegistry::TutorialImages()) {
        if (!DataExists(image + ".png")) Problem(image + ": missing picture");
    }
}

void DataCheck::CheckClientFolders(const std::string& type, const std::vector<const Element*>& elements) {
    int number = 0;
    Kivo::StringToInt(type.substr(type.rfind('_') + 1), &number);
    std::set<char> letters;
    for (const Element* e : elements)
        if (e->name == "Stages")
            for (const auto& [key, letter] : e->attributes)
                if (letter.size() == 1 && letter != "-") letters.insert(letter[0]);
    for (char letter : letters) {
        const std::string folder = Kivo::FormatToString(DataRegistry::kClientImageFolder, number, letter);
        if (!IsDataFolder(folder)) {
            Problem(folder + ": no image folder for " + type + " at its stage letter '" + std::string(1, letter) + "'");
            continue;
        }
        std::set<std::string> images;
        for (const Element* e : elements)
            for (const char* key : {"img", "img_hand"})
                if (e->attributes.count(key) && !e->attributes.at(key).empty()) images.insert(e->attributes.at(key));
        for (const std::string& image : images)
            if (!HasPicture(folder + image)) Problem(folder + image + ": no picture for " + type);
    }
}

namespace {

// What an order names that the level neither owns nor can buy, or "" when it names
// nothing such. Items are split at ','; "s<kind><button>" is a side dish (kind 1-5,
// its machine absent when the side-dish cell's presence digit is 5); otherwise the
// first character is the burger (stove 1-3) and the next three the layers, where
// '1' asks for that layer and '5' leaves the rest to chance. 'R' picks among what
// the level has. A stove or layer machine is there when its level digit is 1-3 or
// its purchase code is not 0 (then it is for sale).
std::string UnmakeableFood(const std::string& order, const std::vector<std::string>& cells) {
    auto digit = [](const std::string& text, size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0; };
    auto device = [&](int cell, int n) { return digit(cells[size_t(cell)], 2 * size_t(n)) > 0 || digit(cells[size_t(cell)], 2 * size_t(n) + 1) != 0; };
    size_t start = 0;
    for (size_t i = 0; i <= order.size(); ++i) {
        if (i < order.size() && order[i] != ',') continue;
        const std::string item = order.substr(start, i - start);
        start = i + 1;
        if (item.empty()) continue;
        if (item[0] == 's') {
            const int kind = item.size() > 1 ? item[1] - '0' : 0;
            if (kind >= 1 && kind <= DataRegistry::kSideDishKinds && digit(cells[3], 2 * size_t(kind - 1)) == 5)
                return "side dish " + std::to_string(kind);
            continue;
        }
        const int stove = item[0] - '0';
        if (stove >= 1 && stove <= DataRegistry::kStoves && !device(0, stove - 1)) return "burger " + std::to_string(stove);
        for (size_t m = 0; m < 3 && m + 1 < item.size(); ++m) {
            if (item[m + 1] == '5') break; // the rest is left to chance among what the level has
            if (item[m + 1] == '1' && !device(1, int(m))) return "layer " + std::to_string(m + 1);
        }
    }
    return "";
}

} // namespace

void DataCheck::CheckClientLists() {
    // Every cell a number or an order the clients read, as the game checks them before a level.
    for (const std::string& problem : DataGuard::ClientListProblems()) Problem(problem);
    const int levels[3] = {mLastStoryLevel, mSurvivalLevels, 1};
    const char* const modes[3] = {"story", "survival", "relax"};
    for (int mode = 0; mode < 3; ++mode) {
        const std::string& arrivalFile = DataRegistry::ArrivalFiles()[size_t(mode)];
        const std::string& orderFile = DataRegistry::OrderFiles()[size_t(mode)];
        if (!ReadElements(arrivalFile, nullptr) || !ReadElements(orderFile, nullptr)) continue;
        for (int level = 1; level <= levels[mode]; ++level) {
            const std::string which = std::string(modes[mode]) + " level " + std::to_string(level);
            using namespace SpreadsheetRows;
            const std::vector<std::string> arrivals = Combine(ReadLevelRows(arrivalFile, level), Policy::Append);
            if (arrivals.empty()) Problem(arrivalFile + ": no arrival row for " + which);
            int last = -1;
            for (const std::string& cell : arrivals) {
                int second = 0;
                if (!Kivo::StringToInt(cell, &second) || second <= last) {
                    Problem(arrivalFile + ": the arrivals of " + which + " do not rise at \"" + cell + "\"");
                    break;
                }
                last = second;
            }
            const std::vector<std::string> orders = Combine(ReadLevelRows(orderFile, level), Policy::Append);
            if (orders.empty()) Problem(orderFile + ": no order row for " + which);
            if (mode == 0 && mDeviceCells.count(level))
                for (const std::string& order : orders) {
                    const std::string food = UnmakeableFood(order, mDeviceCells.at(level));
                    if (!food.empty()) Problem(orderFile + ": " + which + ": order \"" + order + "\" names " + food + ", which the level cannot make");
                }
        }
    }
}

namespace {

// The size of a PNG picture from its header; false when it is not there.
bool PictureSize(const std::string& path, int& width, int& height) {
    unsigned char header[24] = {};
    Kivo::PakFileHandle* file = Kivo::PakFileOpen(path + ".png", "rb");
    if (!file) return false;
    const size_t got = Kivo::PakFileRead(header, 1, sizeof header, file);
    Kivo::PakFileClose(file);
    if (got != sizeof header) return false;
    auto big = [&header](int at) { return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | int(header[at + 3]); };
    width = big(16), height = big(20);
    return header[1] == 'P' && header[2] == 'N' && header[3] == 'G';
}

} // namespace

void DataCheck::CheckTaskImages() {
    // Every task of a level has its place on the board, in the task window and on the result window.
    std::vector<Element> elements;
    if (ReadElements(kInGame, &elements)) {
        const std::pair<const char*, const char*> layouts[] = {{"Settings/InGame/UI/Task_ui", "the task board"},
                                                               {"Settings/InGame/Tasks/Task_dialog", "the task window"},
                                                               {"Settings/InGame/Tasks/Statistic", "the result window"}};
        for (const auto& [section, what] : layouts) {
            int places = 0;
            for (const Element& e : elements) places += e.section == section && e.name.rfind("Task_", 0) == 0;
            for (const auto& [level, tasks] : mStoryTasks)
                if (tasks > places)
                    Problem(std::string(kStory) + ": story level " + std::to_string(level) + " has " + std::to_string(tasks) +
                            " tasks, " + what + " " + std::to_string(places) + " places");
        }
    }
    for (const std::string& image : DataRegistry::TaskImages())
        if (!HasPicture(image)) Problem(image + ": missing picture of the tasks");
    // Each story level's purchase task draws its family's icon in both folders.
    for (const auto& [level, purchase] : mDevicePurchases) {
        const std::string icon = DataRegistry::TaskDeviceIcon(purchase);
        if (icon.empty()) continue;
        for (const std::string& folder : DataRegistry::TaskIconFolders())
            if (!HasPicture(folder + icon))
                Problem(folder + icon + ": missing picture of story level " + std::to_string(level) + "'s purchase task");
    }
}

void DataCheck::CheckScreens() {
    for (const std::string& image : DataRegistry::InGameScreenImages())
        if (!HasPicture(image)) Problem(image + ": missing picture");
    for (const std::string& image : DataRegistry::BonusImages())
        if (!HasPicture(image)) Problem(image + ": missing picture of a bonus");

    // The layouts by "section/name", later files winning as the game reads them.
    std::map<std::string, std::map<std::string, std::string>> layout;
    for (const char* path : {"data/properties/settings.xml", kInGame, DataRegistry::kTutorialFile}) {
        std::vector<Element> elements;
        if (!ReadElements(path, &elements)) return;
        for (const Element& e : elements) layout[e.section + "/" + e.name] = e.attributes;
    }
    bool complete = true;
    auto value = [&](const std::string& element, const std::string& attribute) {
        auto e = layout.find(element);
        int v = 0;
        if (e == layout.end() || !e->second.count(attribute) || !Kivo::StringToInt(e->second.at(attribute), &v)) {
            Problem("layout " + element + ": no number \"" + attribute + "\"");
            complete = false;
        }
        return v;
    };

    // Intro zones that explain themselves show IDS_STAT_INTRO_ZONE_INFO_<zone>.
    for (int zone = 1; mHaveTextIds; ++zone) {
        const std::string element = "Settings/Statistic/Intro/Zones/Zone_" + std::to_string(zone);
        if (!layout.count(element)) break;
        const std::string id = "IDS_STAT_INTRO_ZONE_INFO_" + std::to_string(zone);
        if (value(element, "task") == 0 && !mTextIds.count(id))
            Problem(std::string(kStrings) + ": no text \"" + id + "\" for intro zone " + std::to_string(zone));
    }

    struct Box {
        std::string what;
        int x, y, w, h;
    };
    struct Fit {
        std::string picture;
        std::vector<Box> boxes; // relative to the picture's corner
    };
    const std::string buttons = "Settings/Buttons/", tutorial = "Game/Tutorial/", map = "Settings/Map/Tutorial/";
    const int bigW = value(buttons + "Big_1", "pic_wid"), bigH = value(buttons + "Big_1", "pic_hei");
    const int midW = value(buttons + "Medium_1", "pic_wid"), midH = value(buttons + "Medium_1", "pic_hei");
    const int* face = DataRegistry::kTutorialOkFace;
    auto rect = [&](const std::string& element, const char* x, const char* y, const char* w, const char* h, int dx = 0,
                    int dy = 0) {
        return Box{element, value(element, x) - dx, value(element, y) - dy, value(element, w), value(element, h)};
    };
    auto button = [&](const std::string& element, const char* x, const char* y, int w, int h, int dx = 0, int dy = 0) {
        return Box{element + " button", value(element, x) - dx, value(element, y) - dy, w, h};
    };
    auto point = [&](const std::string& element, const char* x, const char* y, int dx = 0, int dy = 0) {
        return Box{element + " " + x, value(element, x) - dx, value(element, y) - dy, 1, 1};
    };
    const std::string stat = "Settings/Statistic/", pause = "Settings/PauseMenu/", buy = "Settings/InGame/Upgrade/Buy_window";
    const int buyX = 0, buyY = 0; // the buy window's contents are laid out from its own corner
    const int windowX = value("Settings/InGame/Interier/UpgradeWindow", "window_x");
    const int windowY = value("Settings/InGame/Interier/UpgradeWindow", "window_y");
    const std::string upgradeWindow = "Settings/InGame/Interier/UpgradeWindow";
    int tabW = 0, tabH = 0;
    PictureSize("data/images/gfx/upgrade/tab_floor", tabW, tabH);
    const std::vector<Fit> fits = {
        // the level's tutorial window and the map's: text and OK face on the window
        {"data/images/gui/map/tut_window",
         {rect(tutorial + "Text", "rect_x", "rect_y", "rect_wid", "rect_hei"),
          Box{tutorial + "Ok face", value(tutorial + "Ok", "but_x") + face[0], value(tutorial + "Ok", "but_y") + face[1], face[2], face[3]},
          rect(map + "Text", "rect_x", "rect_y", "rect_wid", "rect_hei"),
          Box{map + "Ok face", value(map + "Ok", "but_x") + face[0], value(map + "Ok", "but_y") + face[1], face[2], face[3]}}},
        {"data/images/gui/map/direction",
         {point(tutorial + "Arrow", "rotate_c_x", "rotate_c_y"), point("Settings/Map/InfoWindow/Arrow", "rotate_c_x", "rotate_c_y")}},
        // the award window's text
        {"data/images/gui/map/info_award", {rect("Settings/Map/Bonuses", "wind_pic_x", "wind_pic_y", "wind_pic_wid", "wind_pic_hei")}},
        // the tutorial panel's skip box, and the interior offer's text and tabs on its own window
        {"data/images/gui/map/info_bonus",
         {rect(tutorial + "Skip", "x", "y", "pic_wid", "pic_hei"), point(tutorial + "Skip", "text_x", "text_y"),
          rect(tutorial + "Text", "rect_x", "rect_y", "panel_rect_wid", "rect_hei")}},
        {"data/images/gfx/upgrade/offer_window",
         {rect("Settings/InGame/Interier/Upgrade", "text_pic_x", "text_pic_y", "text_pic_wid", "text_pic_hei"),
          Box{upgradeWindow + " upg_1", value(upgradeWindow, "upg_1_x") - windowX, value(upgradeWindow, "upg_1_y") - windowY, tabW, tabH},
          Box{upgradeWindow + " upg_2", value(upgradeWindow, "upg_2_x") - windowX, value(upgradeWindow, "upg_2_y") - windowY, tabW, tabH},
          Box{upgradeWindow + " upg_3", value(upgradeWindow, "upg_3_x") - windowX, value(upgradeWindow, "upg_3_y") - windowY, tabW, tabH}}},
        // the result window: its buttons
        {"data/images/gui/statistic/tasks",
         {button(stat + "Intro/Button/Intro", "task_ok_x", "task_ok_y", bigW, bigH)}},
        {"data/images/gui/statistic/statistics",
         {button(stat + "Intro/Button/Win", "ok_x", "ok_y", bigW, bigH), button(stat + "Intro/Button/Lose", "ok_x", "ok_y", bigW, bigH),
          button(stat + "Intro/Button/Lose", "replay_x", "replay_y", bigW, bigH)}},
        {"data/images/gui/map/start_level",
         {rect(stat + "Win/Survival", "text_x", "text_y", "text_wid", "text_hei"),
          button(stat + "Win/Survival", "win_bttn_x", "win_bttn_y", bigW, bigH)}},
        {"data/images/gui/map/level_lose",
         {rect(stat + "Win/Survival", "text_x", "text_y", "text_wid", "text_hei"),
          button(stat + "Win/Survival", "lose_ok_bttn_x", "lose_ok_bttn_y", bigW, bigH),
          button(stat + "Win/Survival", "lose_replay_bttn_x", "lose_replay_bttn_y", bigW, bigH)}},
        {"data/images/gui/PauseMenu/bg",
         {point(pause + "Title", "c_x", "c_y"), button(pause + "Resume", "x", "y", bigW, bigH), button(pause + "Exit", "x", "y", bigW, bigH),
          rect(pause + "Options", "x", "y", "pic_wid", "pic_hei"), rect(pause + "Help", "x", "y", "pic_wid", "pic_hei"),
          rect(pause + "Restart", "x", "y", "pic_wid", "pic_hei")}},
        {"data/images/gui/mainmenu/window_quit",
         {button(pause + "RelaxSure/Ok", "but_x", "but_y", midW, midH), button(pause + "RelaxSure/Cancel", "but_x", "but_y", midW, midH),
          rect(pause + "RelaxSure/Texts", "text_x", "text_y", "text_wid", "text_hei")}},
        // the purchase window: buttons on the window, the rest in screen pixels
        {"data/images/gfx/Upgrade/buy_window",
         {button(buy, "ok_x", "ok_y", midW, midH), button(buy, "cancel_x", "cancel_y", midW, midH),
          rect(buy + "/Text_Rect", "x_1", "y_1", "wid_1", "hei_1", buyX, buyY), rect(buy + "/Text_Rect", "x_2", "y_2", "wid_2", "hei_2", buyX, buyY),
          point(buy + "/Text_Effects", "x_1", "y_1", buyX, buyY), point(buy + "/Text_Effects", "x_2_1", "y_2_1", buyX, buyY),
          point(buy + "/Text_Effects", "x_2_2", "y_2_2", buyX, buyY), point(buy + "/Money_ico", "x_1", "y_1", buyX, buyY),
          point(buy + "/Money_ico", "x_2", "y_2", buyX, buyY), point(buy + "/Upg_cost", "x_1", "y_1", buyX, buyY),
          point(buy + "/Upg_cost", "x_2", "y_2", buyX, buyY)}},
    };
    // The task rows with their icons and done marks: on the board, in the task window (which
    // rests 6 px above its layout, kTaskWindowRest) and on the result window.
    std::vector<Fit> taskFits = {{"data/images/gui/ingame/task_ui", {}}, {"data/images/gui/ingame/menu_taskslist", {}},
                                 {"data/images/gui/statistic/tasks", {}}};
    int smallW = 0, smallH = 0, iconW = 0, iconH = 0, smallCheckW = 0, smallCheckH = 0, checkW = 0, checkH = 0;
    PictureSize(DataRegistry::TaskIconFolders()[1] + "money", smallW, smallH);
    PictureSize(DataRegistry::TaskIconFolders()[0] + "money", iconW, iconH);
    PictureSize(DataRegistry::TaskIconFolders()[1] + "task_check", smallCheckW, smallCheckH);
    PictureSize(DataRegistry::TaskIconFolders()[0] + "task_check", checkW, checkH);
    const int rest = -DataRegistry::kTaskWindowRest;
    const std::string board = "Settings/InGame/UI/Task_ui/", window = "Settings/InGame/Tasks/Task_dialog/",
                      results = "Settings/InGame/Tasks/Statistic/";
    for (int n = 1; layout.count(board + "Task_" + std::to_string(n)); ++n) {
        const std::string row = board + "Task_" + std::to_string(n);
        taskFits[0].boxes.push_back(Box{row + " icon", value(row, "x"), value(row, "y"), smallW, smallH});
        taskFits[0].boxes.push_back(Box{row + " check", value(row, "check_x"), value(row, "check_y"), smallCheckW, smallCheckH});
        taskFits[0].boxes.push_back(point(row, "text_x", "text_y"));
    }
    for (int n = 1; layout.count(window + "Task_" + std::to_string(n)); ++n) {
        const std::string row = window + "Task_" + std::to_string(n);
        taskFits[1].boxes.push_back(Box{row + " icon", value(row, "x"), value(row, "y") - rest, iconW, iconH});
        taskFits[1].boxes.push_back(Box{row + " check", value(row, "check_x"), value(row, "check_y") - rest, checkW, checkH});
        taskFits[1].boxes.push_back(rect(row, "text_x", "text_y", "text_wid", "text_hei", 0, rest));
        taskFits[1].boxes.push_back(point(row, "num_c_x", "num_c_y", 0, rest));
    }
    int okW = 0, okH = 0;
    PictureSize("data/images/gui/buttons/small_0", okW, okH);
    taskFits[1].boxes.push_back(button("Settings/InGame/Tasks/Tablo", "bttn_x", "bttn_y", okW, okH, 0, rest));
    taskFits[1].boxes.push_back(point(window + "Title_text", "x", "y", 0, rest));
    for (int n = 1; layout.count(results + "Task_" + std::to_string(n)); ++n) {
        const std::string row = results + "Task_" + std::to_string(n);
        taskFits[2].boxes.push_back(Box{row + " icon", value(row, "x"), value(row, "y"), iconW, iconH});
        taskFits[2].boxes.push_back(rect(row, "text_x", "text_y", "text_wid", "text_hei"));
    }
    if (!complete) return;
    // The award hints open on the award window beside their award, all of it on the map.
    int hintW = 0, hintH = 0;
    if (PictureSize("data/images/gui/map/info_award", hintW, hintH))
        for (int award = 1;; ++award) {
            const std::string element = "Settings/Map/Bonuses/Bonus_" + std::to_string(award);
            if (!layout.count(element)) break;
            const int x = value(element, "x") + value(element, "window_dx"), y = value(element, "y") + value(element, "window_dy");
            if (x < 0 || y < 0 || x + hintW > DataRegistry::kScreenWidth || y + hintH > DataRegistry::kScreenHeight)
                Problem(element + ": its hint window at " + std::to_string(x) + "," + std::to_string(y) + " leaves the screen");
        }
    std::vector<Fit> allFits = fits;
    allFits.insert(allFits.end(), taskFits.begin(), taskFits.end());
    for (const Fit& fit : allFits) {
        int width = 0, height = 0;
        if (!PictureSize(fit.picture, width, height)) continue; // reported as missing above
        for (const Box& box : fit.boxes)
            if (box.x < 0 || box.y < 0 || box.w < 0 || box.h < 0 || box.x + box.w > width || box.y + box.h > height)
                Problem(fit.picture + ": " + box.what + " (" + std::to_string(box.x) + ", " + std::to_string(box.y) + ", " +
                        std::to_string(box.w) + " x " + std::to_string(box.h) + ") leaves the " + std::to_string(width) + " x " +
                        std::to_string(height) + " picture");
    }
}

void DataCheck::CheckStageDrawings() {
    // Below this share two stages are one drawing: a recolour scores 0, two places drawn apart
    // well over one half.
    constexpr double kLeast = 0.3;
    // The floors are compared across their looks too: a raised floor may not be another
    // stage's plain one recoloured.
    const std::vector<std::vector<std::string>> groups = {{"outside_street"}, {"client_floor_1", "client_floor_2"}, {"staff_floor"}};
    for (const std::vector<std::string>& group : groups) {
        struct Drawing {
            int stage;
            std::string path;
            EdgeMap edges;
        };
        std::vector<Drawing> drawings;
        for (int stage = 1; stage <= DataRegistry::kStages; ++stage)
            for (const std::string& name : group) {
                const std::string path = Kivo::FormatToString("data/images/gfx/bgs/stage_%d/", stage) + name;
                const std::unique_ptr<Kivo::ImageLib::Image> image = Kivo::ImageLib::GetImage(path + ".png", false);
                if (!image) continue; // a missing picture is the interior check's finding
                drawings.push_back({stage, path, EdgeMap(image->GetBits(), image->GetWidth(), image->GetHeight())});
            }
        for (size_t i = 0; i < drawings.size(); ++i)
            for (size_t j = i + 1; j < drawings.size(); ++j) {
                if (drawings[i].stage == drawings[j].stage) continue;
                const double difference = EdgeMap::Difference(drawings[i].edges, drawings[j].edges);
                if (difference < kLeast)
                    Problem(drawings[j].path + ": the drawing of " + drawings[i].path + " (their edges differ over " +
                            std::to_string(int(difference * 100)) + " %, at least " + std::to_string(int(kLeast * 100)) +
                            " % wanted)");
            }
    }
}
