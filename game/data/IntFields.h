#pragma once

// A plain element of the settings: every key a whole number stored in the
// field of one group of the parameter record. One listing of the keys both
// reads the element and dumps the group, so a new key is one line, and groups
// of the same keys share the listing:
//
//   const IntFields kTablo("Tablo", "Tablo", &TXML_params::Tablo, [](auto& group, auto&& key) {
//       key("bttn_x", group.bttn_x);
//       key("bttn_y", group.bttn_y);
//   });
//   const IntFields kTab("Tab", "Tab", &TXML_params::Tab, kPicRect);
//
// Each key reads through Attributes::Int, so an absent key reads as 0 and a
// malformed or out-of-range number is reported with its element and key.

#include "game/data/ParamDump.h"
#include "game/data/ParamLoader.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ParamLoading {

// The listings many groups share: a position; a picture rectangle.
inline constexpr auto kXY = [](auto& group, auto&& key) {
    key("x", group.x);
    key("y", group.y);
};
inline constexpr auto kPicRect = [](auto& group, auto&& key) {
    key("pic_x", group.pic_x);
    key("pic_y", group.pic_y);
    key("pic_wid", group.pic_wid);
    key("pic_hei", group.pic_hei);
};

class IntFields {
public:
    // keys(group, key) calls key(name, field) for every key in file order; it
    // is called on the record's group to read it and on a const one to dump it.
    template <class Group, class Keys>
    IntFields(std::string element, std::string dumpName, Group TXML_params::*group, Keys keys)
        : mElement(std::move(element)), mDumpName(std::move(dumpName)),
          mRead([group, keys](TXML_params& p, const Attributes& a) {
              keys(p.*group, [&a](const char* key, int& field) { field = a.Int(key); });
          }),
          mList([group, keys](const TXML_params& p, Values& out) {
              keys(p.*group, [&out](const char* key, const int& field) { out.emplace_back(key, field); });
          }) {}

    // The rule reading the element by its exact name.
    ElementRule Rule() const;
    // "dumpName.key = value" for every key.
    void Dump(const TXML_params& p, ParamDump& d) const;

private:
    using Values = std::vector<std::pair<const char*, int>>;
    std::string mElement;
    std::string mDumpName;
    std::function<void(TXML_params&, const Attributes&)> mRead;
    std::function<void(const TXML_params&, Values&)> mList;
};

} // namespace ParamLoading
