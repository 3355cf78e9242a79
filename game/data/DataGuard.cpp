#include "game/data/DataGuard.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"
#include "game/data/DataRegistry.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"

#include <algorithm>
#include <memory>

namespace {

// The file read to its end through the file layer (the folder or main.pak).
std::string ReadProblem(const std::string& path) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) return path + ": missing";
    Kivo::XMLElement element;
    bool any = false;
    while (parser.ReadElement(element)) any = any || element.mType == Kivo::XMLElementType::StartTag;
    if (parser.HasFailed()) return path + ":" + std::to_string(parser.GetCurrentLineNum()) + ": " + parser.GetErrorText();
    if (!any) return path + ": empty";
    return {};
}

// A whole number in decimal that the int holds without wrapping.
bool IsWholeNumber(const std::string& text) {
    int value = 0;
    if (!Kivo::StringToInt(text, &value)) return false;
    std::string digits = text.substr(text[0] == '-' ? 1 : 0);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    return digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
}

// The survival and relax tables' numbers, as the level reads them: each row's
// money target and time, and the staff the mode starts with.
void ModeTableProblems(const std::string& path, const std::string& root, std::vector<std::string>& problems) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) return; // reported as missing already
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != root) continue;
        std::vector<const char*> keys;
        if (element.mValue.find("Task_") != std::string::npos) keys = {"Money", "Time"};
        else if (element.mValue == "Start_Personnels") keys = {"FoodUpg", "Stove", "Single"};
        for (const char* key : keys) {
            const auto found = element.mAttributes.find(key);
            if (found == element.mAttributes.end()) continue; // the reader's default, 0
            if (!IsWholeNumber(found->second))
                problems.push_back(path + ": " + root + "/" + element.mValue + ": \"" + key + "\" \"" + found->second +
                                   "\" is not a whole number in range");
        }
    }
}

} // namespace

std::vector<std::string> DataGuard::FileProblems(const std::string& dataRoot) {
    std::vector<std::string> problems;
    std::vector<std::string> paths;
    for (const DataRegistry::DataFile& file : DataRegistry::DataFiles())
        if (file.format != "properties") paths.push_back(file.path); // the string table is the engine's to read
    for (const std::string& path : DataRegistry::ArrivalFiles()) paths.push_back(path);
    for (const std::string& path : DataRegistry::OrderFiles()) paths.push_back(path);
    for (const std::string& path : paths)
        if (std::string problem = ReadProblem(dataRoot + path); !problem.empty()) problems.push_back(problem);
    return problems;
}

std::vector<std::string> DataGuard::Problems(const std::string& dataRoot) {
    std::vector<std::string> problems = FileProblems(dataRoot);
    if (!problems.empty()) return problems; // the loads below would only say it again
    TXML_params* const registered = TInstances::GetInstance().parameters;
    auto scratch = std::make_unique<TXML_params>();
    TInstances::GetInstance().parameters = registered; // the scratch record registered itself
    TXML_params& params = *scratch;
    params.dataRoot = dataRoot;
    params.LoadInGameSettings();
    for (const std::string& problem : CheckParams(params)) problems.push_back(std::string(TXML_params::kSettingsPath) + ": " + problem);
    params.LoadGlobal();
    params.LoadUpgrades();
    if (!params.LoadLevelRow(1) && params.loadProblems.empty())
        problems.push_back(std::string(TXML_params::kLevelsPath) + ": no row for story level 1");
    problems.insert(problems.end(), params.loadProblems.begin(), params.loadProblems.end());
    ModeTableProblems(dataRoot + "data/properties/levels_survival.xml", "Levels_survival", problems);
    ModeTableProblems(dataRoot + "data/properties/levels_relax.xml", "Levels_relax", problems);
    return problems;
}
