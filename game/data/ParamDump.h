#pragma once

// Lines of "name = value" for every field of the parameter record, lists with
// their index ("Stage_Track[2] = 3"), key sets with their key. The parameter
// dump program prints them and its golden tests compare them.

#include "game/data/ParamList.h"
#include "game/data/ParamRecords.h"
#include "engine/graphics/Rect.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <map>
#include <string>
#include <vector>

class ParamDump {
public:
    void Field(const std::string& name, int value);
    void Field(const std::string& name, double value);
    void Field(const std::string& name, const std::string& value);
    void Field(const std::string& name, const IntPair& value);
    void Field(const std::string& name, const DevicePlacement& value);
    void Field(const std::string& name, const std::array<int, 3>& value);
    void Field(const std::string& name, const std::map<std::string, int>& keys);
    void Field(const std::string& name, const Kivo::Rect& value);
    void Field(const std::string& name, const StaffWorkAnimParams& value);
    // A record of named ints: "name.key = value" each.
    void Ints(const std::string& name, std::initializer_list<std::pair<const char*, int>> fields);
    // A list inside a list.
    template <class T>
    void Field(const std::string& name, const ParamList<T>& inner) {
        for (size_t i = 0; i < inner.Items().size(); ++i) Field(name + "[" + std::to_string(i) + "]", inner.Items()[i]);
        if (inner.Empty()) Line(name + " = (empty)");
    }

    template <class T>
    void List(const ParamList<T>& list) {
        const std::string name = list.Name();
        for (size_t i = 0; i < list.Items().size(); ++i) Field(Indexed(name.c_str(), i), list.Items()[i]);
        if (list.Empty()) Line(name + " = (empty)");
    }

    // Lists an element fills only for some entries are printed only when filled.
    template <class T>
    void ListIfFilled(const ParamList<T>& list) {
        if (!list.Empty()) List(list);
    }

    // Several lists in turn, likewise.
    template <class... Ls>
    void Lists(const Ls&... lists) {
        (List(lists), ...);
    }
    template <class... Ls>
    void ListsIfFilled(const Ls&... lists) {
        (ListIfFilled(lists), ...);
    }

    void Line(const std::string& text) {
        mText += text;
        mText += '\n';
    }
    // Every line followed by a line feed.
    const std::string& Text() const { return mText; }

private:
    static std::string Indexed(const char* name, size_t index);
    // "name = " begun on a new line, for the value to follow.
    void Begin(const std::string& name);
    // The lines as one text: a record's dump has thousands, each its own string otherwise.
    std::string mText;
};
