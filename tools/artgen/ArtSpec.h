#pragma once

// The picture descriptions of data/art: one XML file per topic, one element
// per generated file. Attribute values that start with '@' name a value of the
// game's settings file ("@Settings/Buttons/Medium_0.pic_wid", optionally
// followed by "+N" or "-N"), so a size the game reads is written only once.
// "w" and "h" give the whole picture, or "cel_w" and "cel_h" one cel of the
// "cols" x "rows" grid.

#include "tools/artgen/Canvas.h"

#include <map>
#include <string>
#include <vector>

namespace ArtGen {

// Start elements of a settings file by "section/name"; a repeated element's later values win.
class SettingsIndex {
public:
    bool Read(const std::string& file, std::string& error);
    // The attribute's text, or false when the element or the attribute is missing.
    bool Find(const std::string& path, const std::string& attribute, std::string& value) const;

private:
    std::map<std::string, std::map<std::string, std::string>> mElements;
};

class Params {
public:
    Params() = default;
    explicit Params(std::map<std::string, std::string> values) : mValues(std::move(values)) {}

    bool Has(const std::string& key) const { return mValues.count(key) != 0; }
    std::string Str(const std::string& key, const std::string& fallback = "") const;
    int Int(const std::string& key, int fallback = 0) const;
    double Num(const std::string& key, double fallback = 0) const;
    // "#rrggbb" or "rrggbb".
    Rgb Color(const std::string& key, unsigned fallback) const;
    std::vector<int> Ints(const std::string& key) const;
    void Set(const std::string& key, const std::string& value) { mValues[key] = value; }

private:
    std::map<std::string, std::string> mValues;
};

struct ImageSpec {
    std::string kind; // "Image" or "Icon"
    std::string file; // relative to the data folder
    std::string source; // "description file line N", for messages
    std::string painter;
    int width = 0, height = 0;
    int cols = 1, rows = 1;
    std::vector<int> iconSizes;
    Params params;
};

// Reads one description file; '@' values are resolved against the settings.
bool ReadArtFile(const std::string& file, const SettingsIndex& settings, std::vector<ImageSpec>& out,
                 std::string& error);

// False when two descriptions write the same file: the game's file lookup ignores
// case, so "gui/Map/a.png" and "gui/map/A.png" are one picture and the later one
// would silently replace the other. The error names both.
bool CheckDistinctOutputs(const std::vector<ImageSpec>& specs, std::string& error);

// The files an earlier run's index lists that these specs no longer write (a picture
// renamed or removed): left in the data folder, they would ship and be read as if still
// drawn. Names that would leave the folder are never listed.
std::vector<std::string> DroppedOutputs(const std::string& oldIndex, const std::vector<ImageSpec>& specs);

} // namespace ArtGen
