#pragma once

// Where the properties reader puts the typed values it reads; the application
// object implements it with its tables.

#include "engine/foundation/Common.h"

#include <string>
#include <vector>

namespace Kivo {

class PropertyStore {
public:
    virtual ~PropertyStore() = default;

    // A later value under the same id replaces the earlier one.
    virtual void SetString(const std::string& id, const WString& value) = 0;
    virtual void SetBoolean(const std::string& id, bool value) = 0;
    virtual void SetInteger(const std::string& id, int value) = 0;
    virtual void SetDouble(const std::string& id, double value) = 0;
    // The first array under an id stays: false, and nothing changes, when the id is there already.
    virtual bool InsertStringArray(const std::string& id, const std::vector<std::string>& value) = 0;
};

} // namespace Kivo
