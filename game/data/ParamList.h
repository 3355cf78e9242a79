#pragma once

// A list of the parameter record. Readers index it only through At, which
// answers a zero entry for an index the data did not provide and says so once
// on the debug output (the list's name and the index), instead of reading past
// the end when a data file is short.
//
// A name is a literal and an optional literal suffix ("Personnel.Stand" ".rect"),
// joined only when written out: a record holds hundreds of lists and is built
// for every file a tool or test reads, so building one allocates no names.

#include <cstddef>
#include <string>
#include <vector>

// Writes "parameter list NAME has no entry INDEX" the first time the pair is met
// (NAME the name and its suffix joined).
void ReportMissingParamEntry(const char* name, const char* suffix, long long index);

template <class T>
class ParamList {
public:
    // Lists held inside other lists go without a name of their own.
    explicit ParamList(const char* name = "inner list", const char* suffix = "") : mName(name), mSuffix(suffix) {}

    const T& At(long long index) const {
        if (index >= 0 && static_cast<size_t>(index) < mItems.size()) return mItems[static_cast<size_t>(index)];
        ReportMissingParamEntry(mName, mSuffix, index);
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
    std::string Name() const { return std::string(mName) + mSuffix; }
    void AppendName(std::string& out) const { out.append(mName).append(mSuffix); }
    // For walking every entry in order (dumps, copies).
    const std::vector<T>& Items() const { return mItems; }

private:
    const char* mName;
    const char* mSuffix;
    std::vector<T> mItems;
};
