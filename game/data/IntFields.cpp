#include "game/data/IntFields.h"

namespace ParamLoading {

ElementRule IntFields::Rule() const {
    return {NameTest::Equals(mElement),
            [read = mRead](TXML_params& p, const Attributes& a, const MatchIndex&) { read(p, a); }};
}

void IntFields::Dump(const TXML_params& p, ParamDump& d) const {
    Values values;
    mList(p, values);
    for (const auto& [key, value] : values) d.Field(mDumpName + "." + key, value);
}

} // namespace ParamLoading
