#include "game/data/ParamDump.h"

#include "engine/foundation/Common.h"

using Kivo::FormatToString;

std::string ParamDump::Indexed(const char* name, size_t index) {
    return FormatToString("%s[%zu]", name, index);
}

void ParamDump::Field(const std::string& name, int value) { mLines.push_back(FormatToString("%s = %d", name.c_str(), value)); }

void ParamDump::Field(const std::string& name, double value) {
    mLines.push_back(FormatToString("%s = %g", name.c_str(), value));
}

void ParamDump::Field(const std::string& name, const std::string& value) {
    mLines.push_back(name + " = \"" + value + "\"");
}

void ParamDump::Field(const std::string& name, const IntPair& value) {
    mLines.push_back(FormatToString("%s = {%d, %d}", name.c_str(), value.x, value.y));
}

void ParamDump::Field(const std::string& name, const DevicePlacement& p) {
    mLines.push_back(FormatToString("%s = {%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d}", name.c_str(), p.x, p.y,
                                    p.priority, p.pic_x, p.pic_y, p.pic_wid, p.pic_hei, p.personal_male_x,
                                    p.personal_male_y, p.personal_FeMale_x, p.personal_FeMale_y, p.personal_Blonde_x,
                                    p.personal_Blonde_y));
}

void ParamDump::Field(const std::string& name, const std::array<int, 3>& value) {
    mLines.push_back(FormatToString("%s = {%d, %d, %d}", name.c_str(), value[0], value[1], value[2]));
}

void ParamDump::Field(const std::string& name, const std::map<std::string, int>& keys) {
    if (keys.empty()) mLines.push_back(name + " = (empty)");
    for (const auto& [key, value] : keys) mLines.push_back(FormatToString("%s[%s] = %d", name.c_str(), key.c_str(), value));
}

void ParamDump::Field(const std::string& name, const Kivo::Rect& r) {
    mLines.push_back(FormatToString("%s = {%d, %d, %d, %d}", name.c_str(), r.mX, r.mY, r.mWidth, r.mHeight));
}

void ParamDump::Field(const std::string& name, const StaffWorkAnimParams& value) {
    Field(name + ".dx", value.dx);
    Field(name + ".dy", value.dy);
    Field(name + ".cols", value.cols);
    Field(name + ".rows", value.rows);
    Field(name + ".cycle_frame", value.cycleFrame);
}

void ParamDump::Ints(const std::string& name, std::initializer_list<std::pair<const char*, int>> fields) {
    for (const auto& [key, value] : fields) Field(name + "." + key, value);
}

std::string ParamDump::Text() const {
    std::string text;
    for (const std::string& line : mLines) text += line + "\n";
    return text;
}
