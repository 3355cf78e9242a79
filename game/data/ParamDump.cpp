#include "game/data/ParamDump.h"

#include "engine/foundation/Common.h"

#include <initializer_list>
#include <string>

using Kivo::FormatToString;

namespace {

// "{1, 2, 3}" onto the text.
void AppendBraced(std::string& text, std::initializer_list<int> values) {
    text += '{';
    const char* separator = "";
    for (int value : values) {
        text += separator;
        text += std::to_string(value);
        separator = ", ";
    }
    text += "}\n";
}

} // namespace

std::string ParamDump::Indexed(const char* name, size_t index) { return std::string(name) + "[" + std::to_string(index) + "]"; }

void ParamDump::Begin(const std::string& name) {
    mText += name;
    mText += " = ";
}

void ParamDump::Field(const std::string& name, int value) {
    Begin(name);
    mText += std::to_string(value);
    mText += '\n';
}

void ParamDump::Field(const std::string& name, double value) { Line(FormatToString("%s = %g", name.c_str(), value)); }

void ParamDump::Field(const std::string& name, const std::string& value) {
    Begin(name);
    mText += '"';
    mText += value;
    mText += "\"\n";
}

void ParamDump::Field(const std::string& name, const IntPair& value) {
    Begin(name);
    AppendBraced(mText, {value.x, value.y});
}

void ParamDump::Field(const std::string& name, const DevicePlacement& p) {
    Begin(name);
    AppendBraced(mText, {p.x, p.y, p.priority, p.pic_x, p.pic_y, p.pic_wid, p.pic_hei, p.personal_male_x, p.personal_male_y,
                         p.personal_FeMale_x, p.personal_FeMale_y, p.personal_Blonde_x, p.personal_Blonde_y});
}

void ParamDump::Field(const std::string& name, const std::array<int, 3>& value) {
    Begin(name);
    AppendBraced(mText, {value[0], value[1], value[2]});
}

void ParamDump::Field(const std::string& name, const std::map<std::string, int>& keys) {
    if (keys.empty()) Line(name + " = (empty)");
    for (const auto& [key, value] : keys) Field(name + "[" + key + "]", value);
}

void ParamDump::Field(const std::string& name, const Kivo::Rect& r) {
    Begin(name);
    AppendBraced(mText, {r.mX, r.mY, r.mWidth, r.mHeight});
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
