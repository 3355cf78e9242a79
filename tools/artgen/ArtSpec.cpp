#include "tools/artgen/ArtSpec.h"

#include "engine/foundation/XMLParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ArtGen {

namespace {

bool ReadWholeFile(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// "@Section/Name.attr+4": the settings value, with the offset applied.
bool Resolve(const std::string& value, const SettingsIndex& settings, std::string& out, std::string& error) {
    if (value.empty() || value[0] != '@') {
        out = value;
        return true;
    }
    std::string ref = value.substr(1);
    long offset = 0;
    const size_t sign = ref.find_first_of("+-", ref.rfind('.') == std::string::npos ? 0 : ref.rfind('.'));
    if (sign != std::string::npos) {
        offset = std::strtol(ref.c_str() + sign, nullptr, 10);
        ref.resize(sign);
    }
    const size_t dot = ref.rfind('.');
    if (dot == std::string::npos) {
        error = "reference without attribute: " + value;
        return false;
    }
    std::string found;
    if (!settings.Find(ref.substr(0, dot), ref.substr(dot + 1), found)) {
        error = "settings value not found: " + value;
        return false;
    }
    out = offset == 0 ? found : std::to_string(std::strtol(found.c_str(), nullptr, 10) + offset);
    return true;
}

// The file read whole into the parser; false, with the error, when it cannot be read.
bool ParseWholeFile(const std::string& file, Kivo::XMLParser& parser, std::string& error) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        error = "cannot read " + file;
        return false;
    }
    parser.ParseFromString(text);
    return true;
}

} // namespace

bool SettingsIndex::Read(const std::string& file, std::string& error) {
    Kivo::XMLParser parser;
    if (!ParseWholeFile(file, parser, error)) return false;
    Kivo::XMLElement e;
    while (parser.ReadElement(e)) {
        if (e.mType != Kivo::XMLElementType::StartTag) continue;
        const std::string path = e.mSection.empty() ? e.mValue : e.mSection + "/" + e.mValue;
        for (const auto& [k, v] : e.mAttributes) mElements[path][k] = v;
    }
    if (parser.HasFailed()) {
        error = file + ": " + parser.GetErrorText();
        return false;
    }
    return true;
}

bool SettingsIndex::Find(const std::string& path, const std::string& attribute, std::string& value) const {
    auto element = mElements.find(path);
    if (element == mElements.end()) return false;
    auto a = element->second.find(attribute);
    if (a == element->second.end()) return false;
    value = a->second;
    return true;
}

std::string Params::Str(const std::string& key, const std::string& fallback) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? fallback : it->second;
}

int Params::Int(const std::string& key, int fallback) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? fallback : int(std::strtol(it->second.c_str(), nullptr, 10));
}

double Params::Num(const std::string& key, double fallback) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
}

Rgb Params::Color(const std::string& key, unsigned fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return Hex(fallback);
    const std::string& s = it->second;
    return Hex(unsigned(std::strtoul(s.c_str() + (s[0] == '#' ? 1 : 0), nullptr, 16)));
}

std::vector<int> Params::Ints(const std::string& key) const {
    std::vector<int> out;
    std::istringstream in(Str(key));
    for (std::string word; in >> word;) out.push_back(int(std::strtol(word.c_str(), nullptr, 10)));
    return out;
}

bool ReadArtFile(const std::string& file, const SettingsIndex& settings, std::vector<ImageSpec>& out,
                 std::string& error) {
    Kivo::XMLParser parser;
    if (!ParseWholeFile(file, parser, error)) return false;
    Kivo::XMLElement e;
    while (parser.ReadElement(e)) {
        if (e.mType != Kivo::XMLElementType::StartTag || (e.mValue != "Image" && e.mValue != "Icon")) continue;
        std::map<std::string, std::string> values;
        for (const auto& [k, v] : e.mAttributes) {
            std::string resolved;
            if (!Resolve(v, settings, resolved, error)) {
                error = file + " line " + std::to_string(parser.GetCurrentLineNum()) + ": " + error;
                return false;
            }
            values[k] = resolved;
        }
        ImageSpec spec;
        spec.source = file + " line " + std::to_string(parser.GetCurrentLineNum());
        spec.kind = e.mValue;
        spec.params = Params(values);
        spec.file = spec.params.Str("file");
        spec.painter = spec.params.Str("painter");
        spec.width = spec.params.Int("w");
        spec.height = spec.params.Int("h");
        spec.cols = spec.params.Int("cols", 1);
        spec.rows = spec.params.Int("rows", 1);
        // A cel size instead of a whole size: the picture is the grid of such cels.
        if (spec.params.Has("cel_w")) spec.width = spec.params.Int("cel_w") * spec.cols;
        if (spec.params.Has("cel_h")) spec.height = spec.params.Int("cel_h") * spec.rows;
        spec.iconSizes = spec.params.Ints("sizes");
        const bool sized = spec.kind == "Icon" ? !spec.iconSizes.empty() : spec.width > 0 && spec.height > 0;
        if (spec.file.empty() || spec.painter.empty() || !sized || spec.cols < 1 || spec.rows < 1) {
            error = file + " line " + std::to_string(parser.GetCurrentLineNum()) +
                    ": an image needs file, painter, a size and a cel grid of at least 1 x 1";
            return false;
        }
        out.push_back(std::move(spec));
    }
    if (parser.HasFailed()) {
        error = file + ": " + parser.GetErrorText();
        return false;
    }
    return true;
}

bool CheckDistinctOutputs(const std::vector<ImageSpec>& specs, std::string& error) {
    std::map<std::string, const ImageSpec*> seen;
    for (const ImageSpec& spec : specs) {
        std::string key = spec.file;
        std::replace(key.begin(), key.end(), '\\', '/');
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        auto [it, inserted] = seen.emplace(key, &spec);
        if (!inserted) {
            error = spec.source + ": " + spec.file + " is already written by " + it->second->source + " (" +
                    it->second->file + ")";
            return false;
        }
    }
    return true;
}

std::vector<std::string> DroppedOutputs(const std::string& oldIndex, const std::vector<ImageSpec>& specs) {
    std::set<std::string> written;
    for (const ImageSpec& spec : specs) written.insert(spec.file);
    std::vector<std::string> dropped;
    std::istringstream lines(oldIndex);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string file = line.substr(0, line.find(' '));
        if (file.empty() || file[0] == '/' || file.find("..") != std::string::npos) continue;
        if (!written.count(file)) dropped.push_back(file);
    }
    return dropped;
}

} // namespace ArtGen
