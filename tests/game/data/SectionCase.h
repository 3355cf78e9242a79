#pragma once

// A table of settings-file cases: the XML under "Settings", then checks on the record.

#include "tests/game/data/ParamFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct SectionCase {
    const char* what;
    std::string xml;
    std::function<void(const TXML_params&)> check;
};

inline void RunSectionCases(const std::vector<SectionCase>& cases) {
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParamFixture f;
        f.WriteSettings(c.xml);
        ASSERT_TRUE(f.params.LoadInGameSettings());
        c.check(f.params);
    }
}
