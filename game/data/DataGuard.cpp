#include "game/data/DataGuard.h"

#include "engine/foundation/XMLParser.h"
#include "game/data/DataRegistry.h"
#include "game/data/ParamsCheck.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"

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
    return problems;
}
