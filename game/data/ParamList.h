#pragma once

// A list of the parameter record. Readers index it only through At, which
// answers a zero entry for an index the data did not provide and says so once
// on the debug output (the list's name and the index), instead of reading past
// the end when a data file is short.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Writes "parameter list NAME has no entry INDEX" the first time the pair is met.
void ReportMissingParamEntry(const std::string& listName, long long index);

template <class T>
class ParamList {
public:
    // Lists held inside other lists go without a name of their own.
    explicit ParamList(const char* name = "inner list") : mName(name) {}
    explicit ParamList(std::string name) : mName(std::move(name)) {}

    const T& At(long long index) const {
        if (index >= 0 && static_cast<size_t>(index) < mItems.size()) return mItems[static_cast<size_t>(index)];
        ReportMissingParamEntry(mName, index);
        static const T kZero{};
        return kZero;
    }
    void Append(const T& item) { mItems.push_back(item); }
    // Replaces an existing entry; an index outside the list changes nothing.
    void Set(long long index, const T& item) {
        if (index >= 0 && static_cast<size_t>(index) < mItems.size()) mItems[static_cast<size_t>(index)] = item;
    }
    void Clear() { mItems.clear(); }
    int Size() const { return static_cast<int>(mItems.size()); }
    bool Empty() const { return mItems.empty(); }
    const char* Name() const { return mName.c_str(); }
    // For walking every entry in order (dumps, copies).
    const std::vector<T>& Items() const { return mItems; }

private:
    std::string mName;
    std::vector<T> mItems;
};
