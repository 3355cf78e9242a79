// Client types: one "Type_" section per type, each element appending to parallel lists.
#include "game/data/TXML_params.h"

using ParamLoading::Attributes;
using ParamLoading::ElementRule;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace ParamSections {

namespace {

using P = TXML_params;
using A = Attributes;
using M = MatchIndex;
using AnimMember = ClientAnimLists TXML_params::*;

Kivo::Rect Box(const A& a) { return Kivo::Rect(a.Int("x"), a.Int("y"), a.Int("wid"), a.Int("hei")); }

// "img", then what the element has of "delay", "row", "col", then the box.
enum class Has { Delay, DelayRowCol, RowColDelay, Nothing };

ElementRule Animation(const char* name, AnimMember member, Has has) {
    return {NameTest::Equals(name), [member, has](P& p, const A& a, const M&) {
                ClientAnimLists& lists = p.*member;
                lists.img.Append(a.Text("img"));
                if (has == Has::Delay || has == Has::DelayRowCol) lists.delay.Append(a.Int("delay"));
                if (has == Has::DelayRowCol || has == Has::RowColDelay) {
                    lists.row.Append(a.Int("row"));
                    lists.col.Append(a.Int("col"));
                }
                if (has == Has::RowColDelay) lists.delay.Append(a.Int("delay"));
                lists.rect.Append(Box(a));
            }};
}

void AddTablePoints(P& p, const A& a) {
    p.Table_scratch.hand_1.Append(a.Pair("hand_1_x", "hand_1_y"));
    p.Table_scratch.foot_1.Append(a.Pair("foot_1_x", "foot_1_y"));
    p.Table_scratch.hand_3.Append(a.Pair("hand_3_x", "hand_3_y"));
    p.Table_scratch.foot_3.Append(a.Pair("foot_3_x", "foot_3_y"));
}

} // namespace

const LoaderTable& ClientTypes() {
    static const LoaderTable table = {
        // The number after "Type_" is never read: types are counted in file order.
        {NameTest::Contains("Settings/Clients/Type_"),
         {
             {NameTest::Equals("eating_1"),
              [](P& p, const A& a, const M&) {
                  p.eating_1.img.Append(a.Text("img"));
                  p.eating_1.img_hand.Append(a.Text("img_hand"));
                  p.eating_1.delay.Append(a.Int("delay"));
                  p.eating_1.row.Append(a.Int("row"));
                  p.eating_1.col.Append(a.Int("col"));
                  p.eating_1.rect.Append(Box(a));
                  p.eating_1.row_hand.Append(a.Int("row_hand"));
                  p.eating_1.col_hand.Append(a.Int("col_hand"));
              }},
             Animation("eating_2", &P::eating_2, Has::Nothing),
             {NameTest::Equals("eating_3"),
              [](P& p, const A& a, const M&) {
                  p.eating_3.img.Append(a.Text("img"));
                  p.eating_3.img_hand.Append(a.Text("img_hand"));
                  p.eating_3.rect.Append(Box(a));
              }},
             Animation("stand", &P::stand, Has::DelayRowCol),
             Animation("stand_tray", &P::stand_tray, Has::DelayRowCol),
             {NameTest::Equals("stand_thinking"),
              [](P& p, const A& a, const M&) {
                  ClientAnimLists& lists = p.stand_thinking;
                  lists.img.Append(a.Text("img"));
                  lists.delay.Append(a.Int("delay"));
                  lists.row.Append(a.Int("row"));
                  lists.col.Append(a.Int("col"));
                  lists.rect.Append(Box(a));
                  p.stand_thinking.freeze_frame.Append(a.Int("freeze_frame"));
              }},
             Animation("walk_S", &P::walk_S, Has::DelayRowCol),
             Animation("walk_N", &P::walk_N, Has::Delay),
             Animation("walk_E", &P::walk_E, Has::Delay),
             Animation("walk_W", &P::walk_W, Has::Delay),
             Animation("walk_tray_S", &P::walk_tray_S, Has::Delay),
             Animation("walk_tray_N", &P::walk_tray_N, Has::Delay),
             Animation("walk_tray_E", &P::walk_tray_E, Has::Delay),
             Animation("walk_tray_W", &P::walk_tray_W, Has::Delay),
             Animation("walk_food_S", &P::walk_food_S, Has::Delay),
             Animation("walk_food_N", &P::walk_food_N, Has::Delay),
             Animation("walk_food_E", &P::walk_food_E, Has::Delay),
             Animation("walk_food_W", &P::walk_food_W, Has::Delay),
             Animation("fury", &P::fury, Has::RowColDelay),
             Animation("middle", &P::middle, Has::Nothing),
             Animation("joy", &P::joy, Has::RowColDelay),
             Animation("dance", &P::dance, Has::RowColDelay),
             // A type's table points run from its Table_1 to its Table_4, whatever stands between.
             {NameTest::Equals("Table_1"),
              [](P& p, const A& a, const M&) {
                  p.Table_scratch.hand_1.Clear();
                  p.Table_scratch.hand_3.Clear();
                  p.Table_scratch.foot_1.Clear();
                  p.Table_scratch.foot_3.Clear();
                  AddTablePoints(p, a);
              }},
             {NameTest::Equals("Table_2"), [](P& p, const A& a, const M&) { AddTablePoints(p, a); }},
             {NameTest::Equals("Table_3"), [](P& p, const A& a, const M&) { AddTablePoints(p, a); }},
             {NameTest::Equals("Table_4"),
              [](P& p, const A& a, const M&) {
                  AddTablePoints(p, a);
                  p.Table.hand_1.Append(p.Table_scratch.hand_1);
                  p.Table.foot_1.Append(p.Table_scratch.foot_1);
                  p.Table.hand_3.Append(p.Table_scratch.hand_3);
                  p.Table.foot_3.Append(p.Table_scratch.foot_3);
              }},
             {NameTest::Equals("Chair"),
              [](P& p, const A& a, const M&) {
                  p.Chair.side_1.Append(a.Pair("x_1", "y_1"));
                  p.Chair.side_3.Append(a.Pair("x_3", "y_3"));
              }},
             {NameTest::Equals("Stand_anim"),
              [](P& p, const A& a, const M&) { p.Stand_anim.freeze_delay.Append(a.Int("freeze_delay")); }},
             {NameTest::Equals("Move"),
              [](P& p, const A& a, const M&) { p.Move.Speed.Append(static_cast<float>(a.Real("Speed"))); }},
             {NameTest::Equals("Scale"),
              [](P& p, const A& a, const M&) { p.Scale.Hungry_value.Append(a.Int("Hungry_value")); }},
             {NameTest::Equals("Heart"),
              [](P& p, const A& a, const M&) {
                  p.Heart.Num.Append(a.Int("Num"));
                  ParamList<int> deltas;
                  for (int i = 1; i <= 4; ++i) deltas.Append(a.Int("Delta_%d", i));
                  p.Heart.Delta.Append(deltas);
              }},
             {NameTest::Equals("EatingTime"),
              [](P& p, const A& a, const M&) {
                  p.EatingTime.Min.Append(a.Int("Min"));
                  p.EatingTime.Max.Append(a.Int("Max"));
              }},
             {NameTest::Equals("ThinkTime"),
              [](P& p, const A& a, const M&) {
                  p.ThinkTime.Min.Append(a.Int("Min"));
                  p.ThinkTime.Max.Append(a.Int("Max"));
              }},
             {NameTest::Equals("Stages"),
              [](P& p, const A& a, const M&) {
                  ParamList<std::string> folders;
                  for (int i = 1; i <= 8; ++i) folders.Append(a.Text(Kivo::FormatToString("s_%d", i)));
                  p.Stages.Append(folders);
              }},
         }},
    };
    return table;
}

namespace {

void DumpAnim(ParamDump& d, const ClientAnimLists& lists) {
    d.ListsIfFilled(lists.img, lists.img_hand, lists.delay, lists.row, lists.col, lists.row_hand, lists.col_hand,
                    lists.rect);
}

} // namespace

void DumpClientTypes(const TXML_params& p, ParamDump& d) {
    d.Lists(p.Move.Speed, p.Scale.Hungry_value, p.Heart.Num, p.Heart.Delta, p.EatingTime.Min, p.EatingTime.Max,
            p.ThinkTime.Min, p.ThinkTime.Max, p.stand_thinking.freeze_frame);
    for (const ClientAnimLists* lists :
         {&p.eating_1, &p.eating_2, &p.eating_3, &p.stand, &p.stand_tray,
          static_cast<const ClientAnimLists*>(&p.stand_thinking), &p.walk_S, &p.walk_N, &p.walk_E, &p.walk_W,
          &p.walk_tray_S, &p.walk_tray_N, &p.walk_tray_E, &p.walk_tray_W, &p.walk_food_S, &p.walk_food_N,
          &p.walk_food_E, &p.walk_food_W, &p.fury, &p.middle, &p.joy, &p.dance}) {
        DumpAnim(d, *lists);
    }
    d.Lists(p.Stand_anim.freeze_delay, p.Table.hand_1, p.Table.hand_3, p.Table.foot_1, p.Table.foot_3, p.Chair.side_1,
            p.Chair.side_3, p.Stages);
}

} // namespace ParamSections
