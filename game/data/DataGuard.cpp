#include "game/data/DataGuard.h"

#include "engine/foundation/PakInterface.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "game/data/DataRegistry.h"
#include "game/data/FieldRanges.h"
#include "game/data/ParamsCheck.h"
#include "game/data/SheetCells.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The file read to its end through the file layer (the folder or main.pak).
std::string ReadProblem(const std::string& path) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) return path + ": missing";
    Kivo::XMLElement element;
    bool any = false;
    // The reader stops quietly at the end of the bytes: a file cut between two
    // elements leaves elements open.
    int open = 0;
    std::string root;
    while (parser.ReadElement(element)) {
        if (element.mType == Kivo::XMLElementType::StartTag) {
            if (open++ == 0) root = element.mValue;
            any = true;
        } else if (element.mType == Kivo::XMLElementType::EndTag) {
            --open;
        }
    }
    if (parser.HasFailed()) return path + ":" + std::to_string(parser.GetCurrentLineNum()) + ": " + parser.GetErrorText();
    if (!any) return path + ": empty";
    if (open > 0) return path + ": cut short, it ends inside \"" + root + "\"";
    return {};
}

// An order cell: items split at ','; a side dish "s" with its kind (1-5) and button (1-3),
// or a burger (stove 1-3) with up to four layer and count characters; "R" leaves any
// place to chance.
bool IsOrderCell(const std::string& text) {
    auto chance = [](char c) { return c == 'R' || c == 'r'; };
    auto in = [&](char c, char low, char high) { return chance(c) || (c >= low && c <= high); };
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',') continue;
        const std::string item = text.substr(start, i - start);
        start = i + 1;
        if (item.empty()) continue;
        if (item[0] == 's') {
            if (item.size() != 3 || !in(item[1], '1', '5') || !in(item[2], '1', '3')) return false;
            continue;
        }
        if (item.size() > 5 || !in(item[0], '1', '3')) return false;
        for (size_t c = 1; c < item.size(); ++c)
            if (!in(item[c], '0', '9')) return false;
    }
    return true;
}

// The cells of an arrival or order list: each level in a whole number from 1, each
// arrival a whole number of seconds from 0, each order of items the clients can read.
void ListCellProblems(const std::string& path, bool orders, std::vector<std::string>& problems) {
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) return; // reported as missing already
    int level = 0;
    SheetCells::ForEach(parser, [&](int row, int cell, const std::string& text) {
        const std::string where = path + ": row " + std::to_string(row - 1) + ": cell " + std::to_string(cell) + " \"" + text + "\" ";
        int value = 0;
        if (cell == 1) {
            level = FieldRanges::IsWholeNumber(text) && Kivo::StringToInt(text, &value) ? value : 0;
            if (level < 1) problems.push_back(where + "is no level (a whole number from 1)");
        } else if (orders) {
            if (!IsOrderCell(text)) problems.push_back(where + "is no order of level " + std::to_string(level));
        } else if (!FieldRanges::IsWholeNumber(text) || !Kivo::StringToInt(text, &value) || value < 0) {
            problems.push_back(where + "is no arrival second of level " + std::to_string(level) + " (a whole number from 0)");
        }
        return true;
    });
}

} // namespace

std::vector<std::string> DataGuard::FileProblems(const std::string& dataRoot) {
    std::vector<std::string> problems;
    std::vector<std::string> paths;
    // The string table too: the engine reads a table cut between two of its texts
    // without a word, and the texts after the cut would be missing.
    for (const DataRegistry::DataFile& file : DataRegistry::DataFiles()) paths.push_back(file.path);
    for (const std::string& path : DataRegistry::ArrivalFiles()) paths.push_back(path);
    for (const std::string& path : DataRegistry::OrderFiles()) paths.push_back(path);
    for (const std::string& path : paths)
        if (std::string problem = ReadProblem(dataRoot + path); !problem.empty()) problems.push_back(problem);
    return problems;
}

std::string DataGuard::FileProblem(const std::string& path) { return ReadProblem(path); }

std::vector<std::string> DataGuard::ModeTableProblems(const std::string& path, const std::string& root) {
    std::vector<std::string> problems;
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) return problems; // reported as missing already
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != root) continue;
        for (const auto& [key, text] : element.mAttributes) {
            const std::optional<FieldRanges::Range> range = FieldRanges::OfModeTable(element.mValue, key);
            if (!range) continue; // an attribute the level does not read; a missing one reads as 0
            int value = 0;
            std::string refusal;
            if (!FieldRanges::IsWholeNumber(text) || !Kivo::StringToInt(text, &value)) refusal = "is not a whole number in range";
            else refusal = FieldRanges::Refusal(range, value);
            if (!refusal.empty())
                problems.push_back(path + ": " + root + "/" + element.mValue + ": \"" + key + "\" \"" + text + "\" " + refusal);
        }
    }
    return problems;
}

std::vector<std::string> DataGuard::ClientListProblems(const std::string& dataRoot) {
    std::vector<std::string> problems;
    for (const std::string& path : DataRegistry::ArrivalFiles()) ListCellProblems(dataRoot + path, false, problems);
    for (const std::string& path : DataRegistry::OrderFiles()) ListCellProblems(dataRoot + path, true, problems);
    return problems;
}

std::string DataGuard::MissingNumberedPicture(const Kivo::XMLElement& element, const std::string& key, int count) {
    for (const DataRegistry::NumberedPictures& pictures : DataRegistry::NumberedPictureCounts()) {
        if (element.mSection != pictures.section || element.mValue != pictures.element || key != pictures.key) continue;
        for (int number = 1; number <= count; ++number) {
            const std::string picture = pictures.folder + std::to_string(number);
            if (Kivo::ImageLib::ImageFileName(picture).empty()) return "counts pictures the data set does not hold: " + picture + " is missing";
        }
    }
    return {};
}

std::vector<std::string> DataGuard::LayoutProblems(const std::string& path) {
    std::vector<std::string> problems;
    Kivo::XMLParser parser;
    if (!parser.OpenFile(path)) return problems;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag) continue;
        for (const auto& [key, text] : element.mAttributes) {
            // A number is what starts like one; names, files and texts are not looked at.
            const size_t first = text.find_first_not_of("+-");
            if (text.empty() || first == std::string::npos || first > 1 || !std::isdigit(static_cast<unsigned char>(text[first])))
                continue;
            double value = 0;
            std::string refusal;
            const bool whole = text.find_first_of(".eE") == std::string::npos;
            if (whole ? !FieldRanges::IsWholeNumber(text) : !Kivo::StringToDouble(text, &value)) refusal = "is not a number in range";
            else if (whole) {
                int number = 0;
                Kivo::StringToInt(text, &number);
                value = number;
            }
            if (refusal.empty()) refusal = FieldRanges::Refusal(FieldRanges::OfLayout(key), value);
            if (refusal.empty()) refusal = MissingNumberedPicture(element, key, int(value));
            if (!refusal.empty())
                problems.push_back(path + ": " + element.mSection + "/" + element.mValue + ": \"" + key + "\" \"" + text + "\" " + refusal);
        }
    }
    return problems;
}

bool DataGuard::PathLeaves(const std::string& key, const std::string& value) {
    // The file layer's own rule: the game refuses to open such a path too.
    if (Kivo::RelativePathLeaves(value)) return true;
    std::string lower = key;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool pathLike = lower.find("path") != std::string::npos || lower.find("file") != std::string::npos ||
                          lower.find("img") != std::string::npos || lower.find("folder") != std::string::npos;
    return pathLike && Kivo::IsAbsolutePath(value);
}

std::vector<std::string> DataGuard::PathProblems(const std::string& dataRoot) {
    std::vector<std::string> problems;
    for (const DataRegistry::DataFile& file : DataRegistry::DataFiles()) {
        if (file.format != "xml" && file.format != "manifest") continue;
        Kivo::XMLParser parser;
        if (!parser.OpenFile(dataRoot + file.path)) continue; // the file check names it
        Kivo::XMLElement element;
        while (parser.ReadElement(element)) {
            if (element.mType != Kivo::XMLElementType::StartTag) continue;
            for (const auto& [key, value] : element.mAttributes)
                if (PathLeaves(key, value))
                    problems.push_back(file.path + ": " + element.mSection + "/" + element.mValue + ": \"" + key + "\" \"" + value +
                                       "\" leaves the game folder");
        }
    }
    return problems;
}

const std::vector<std::string>& DataGuard::LayoutFiles() {
    static const std::vector<std::string> files = {"data/properties/settings.xml", "data/properties/sound.xml",
                                                   "data/properties/game_tutorial.xml"};
    return files;
}

std::vector<std::string> DataGuard::StoryRowProblems(const std::string& where, const std::vector<std::string>& cells) {
    std::vector<std::string> problems;
    if (static_cast<int>(cells.size()) < DataRegistry::kLevelRowCells) {
        problems.push_back(where + ": " + std::to_string(cells.size()) + " cells, " + std::to_string(DataRegistry::kLevelRowCells) + " needed");
        return problems;
    }
    auto digits = [](const std::string& text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (int cell : {13, 14, 15}) {
        const std::string& text = cells[size_t(cell - 1)];
        const bool groupsFit = text.size() == 6 || (text.size() >= 14 && (text.size() - 6) % 8 == 0);
        if (text.size() < 6 || !digits(text.substr(0, 6)) || !groupsFit)
            problems.push_back(where + ": cell " + std::to_string(cell) + " \"" + text + "\" is not six device digits and start foods");
    }
    const std::string& sideDishes = cells[15];
    if (static_cast<int>(sideDishes.size()) != DataRegistry::kSideDishCellDigits || !digits(sideDishes)) {
        problems.push_back(where + ": cell 16 \"" + sideDishes + "\" is not ten digits");
    } else {
        for (size_t i = 0; i < sideDishes.size(); ++i)
            if (i % 2 == 0 ? !DataRegistry::IsSideDishPresenceDigit(sideDishes[i]) : !DataRegistry::IsSideDishUpgradeDigit(sideDishes[i]))
                problems.push_back(where + ": cell 16 \"" + sideDishes + "\": digit " + std::to_string(i + 1) + " is out of range");
    }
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
    for (const auto& [path, root] : {std::pair<const char*, const char*>{"data/properties/levels_survival.xml", "Levels_survival"},
                                     {"data/properties/levels_relax.xml", "Levels_relax"}}) {
        const std::vector<std::string> found = ModeTableProblems(dataRoot + path, root);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    const std::vector<std::string> lists = ClientListProblems(dataRoot);
    problems.insert(problems.end(), lists.begin(), lists.end());
    return problems;
}
