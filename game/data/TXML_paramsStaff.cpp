// Staff: hiring prices, timing and speeds, and the three looks' animations.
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

DevicePlacement PicOnly(const A& a) {
    DevicePlacement rect;
    rect.pic_x = a.Int("pic_x");
    rect.pic_y = a.Int("pic_y");
    rect.pic_wid = a.Int("pic_wid");
    rect.pic_hei = a.Int("pic_hei");
    return rect;
}

using AnimMember = StaffAnimLists (decltype(TXML_params::Personnel)::*);
using HandMember = HandFoodList (decltype(TXML_params::Personnel)::*);
using InOutMember = StaffInOutLists (decltype(TXML_params::Personnel)::*);

// Rectangle, {row, col}, delay.
ElementRule GridAnimation(const char* name, AnimMember member) {
    return {NameTest::Equals(name), [member](P& p, const A& a, const M&) {
                StaffAnimLists& lists = p.Personnel.*member;
                lists.rect.Append(PicOnly(a));
                lists.grid.Append(a.Pair("row", "col"));
                lists.delay.Append(a.Int("delay"));
            }};
}

// Rectangle, row, col, delay in lists of their own.
ElementRule RowColAnimation(const char* name, AnimMember member) {
    return {NameTest::Equals(name), [member](P& p, const A& a, const M&) {
                StaffAnimLists& lists = p.Personnel.*member;
                lists.rect.Append(PicOnly(a));
                lists.row.Append(a.Int("row"));
                lists.col.Append(a.Int("col"));
                lists.delay.Append(a.Int("delay"));
            }};
}

ElementRule HandFood(const char* name, HandMember member) {
    return {NameTest::Equals(name), [member](P& p, const A& a, const M&) {
                HandFoodList& list = p.Personnel.*member;
                list.Append(a.Pair("x", "y"));
                list.sfood.Append(a.Pair("sfood_x", "sfood_y"));
            }};
}

// The keys come column first; the pairs keep the row first.
ElementRule InOut(const char* name, InOutMember member) {
    return {NameTest::Equals(name), [member](P& p, const A& a, const M&) {
                StaffInOutLists& lists = p.Personnel.*member;
                for (int n = 1; n <= 3; ++n) {
                    lists.In(n).Append({a.Int("in_row_%d", n), a.Int("in_col_%d", n)});
                    lists.Out(n).Append({a.Int("out_row_%d", n), a.Int("out_col_%d", n)});
                }
            }};
}

using Pers = decltype(TXML_params::Personnel);

// The three look sections share one table; a look is the number of look sections before it.
std::vector<ElementRule> LookRules() {
    return {
        GridAnimation("Stand", &Pers::Stand),
        GridAnimation("Stand_B", &Pers::Stand_B),
        GridAnimation("Stand_F", &Pers::Stand_F),
        GridAnimation("Walk_S", &Pers::Walk_S),
        GridAnimation("Walk_N", &Pers::Walk_N),
        GridAnimation("Walk_E", &Pers::Walk_E),
        GridAnimation("Walk_W", &Pers::Walk_W),
        GridAnimation("Work_N", &Pers::Work_N),
        GridAnimation("Work_E", &Pers::Work_E),
        GridAnimation("Work_W", &Pers::Work_W),
        GridAnimation("Work_S", &Pers::Work_S),
        GridAnimation("Work_SimpleFoodDevice", &Pers::Work_SimpleFoodDevice),
        {NameTest::Equals("Work2_N"),
         [](P& p, const A& a, const M&) {
             p.Personnel.Work2_N.rect.Append(PicOnly(a));
             p.Personnel.Work2_N.delay.Append(a.Int("delay"));
         }},
        RowColAnimation("Greet", &Pers::Greet),
        RowColAnimation("JoyWin", &Pers::JoyWin),
        HandFood("Hand_food_S", &Pers::Hand_food_S),
        HandFood("Hand_food_N", &Pers::Hand_food_N),
        HandFood("Hand_food_E", &Pers::Hand_food_E),
        HandFood("Hand_food_W", &Pers::Hand_food_W),
        InOut("InOut_stove", &Pers::InOut_stove),
        InOut("InOut_foodupgade", &Pers::InOut_foodupgade),
        InOut("InOut_articles", &Pers::InOut_articles),
        InOut("InOut_client_articles", &Pers::InOut_client_articles),
        InOut("InOut_simplefood", &Pers::InOut_simplefood),
        {NameTest::Equals("Cursor"), [](P& p, const A& a, const M&) { p.Personnel.Cursor.Append(a.Pair("c_x", "c_y")); }},
    };
}

} // namespace

const LoaderTable& Staff() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/Staffs"),
         {
             {NameTest::Contains("Box_"),
              [](P& p, const A& a, const M&) {
                  p.Staffs.Box.Append(a.Zone());
                  p.Staffs.Box_buy_cost.Append(static_cast<float>(a.Real("buy_cost")));
                  p.Staffs.Box_num.Append(a.Int("num"));
                  p.Staffs.Box_cost.Append(a.Pair("cost_x", "cost_y"));
                  p.Staffs.Box_num_pos.Append(a.Pair("num_x", "num_y"));
              }},
             {NameTest::Equals("NoMoney"), [](P& p, const A& a, const M&) { p.Staffs.NoMoney = a.Pair("x", "y"); }},
             {NameTest::Equals("Costs"),
              [](P& p, const A& a, const M&) {
                  for (const int cost : a.IntRun("staff_%d", 1)) p.Staffs.Costs.Append(cost); // ends at the first gap
              }},
         }},
        {NameTest::Equals("Settings/InGame"),
         {
             {NameTest::Equals("Personnel"),
              [](P& p, const A& a, const M&) {
                  p.Personnel.Article_action_delay = a.Int("Article_action_delay");
                  p.Personnel.Article_action_bonus_delay = a.Int("Article_action_bonus_delay");
                  p.Personnel.scale = a.Real("scale");
              }},
             {NameTest::Equals("Cashier"), [](P& p, const A& a, const M&) { p.InGame.Cashier = a.Zone(); }},
         }},
        {NameTest::Equals("Settings/InGame/Personnel"),
         {
             {NameTest::Equals("Speed"),
              [](P& p, const A& a, const M&) {
                  for (int i = 0; i <= 3; ++i) p.Personnel.speed.Append(a.Real("speed_%d", i));
                  p.Personnel.speed_bonus = a.Real("speed_bonus");
                  p.Personnel.order_bring_a = a.Int("order_bring_a");
                  p.Personnel.order_bring_b = a.Int("order_bring_b");
                  for (int i = 1; i <= 3; ++i) p.Personnel.food_take_time.Append(a.Int("food_take_time_%d", i));
                  p.Personnel.food_take_time_bonus = a.Int("food_take_time_bonus");
              }},
             {NameTest::Equals("Additive_alpha"), [](P& p, const A& a, const M&) { p.Personnel.Additive_alpha = a.Int("a"); }},
             {NameTest::Equals("Food_box"), [](P& p, const A& a, const M&) { p.Personnel.Food_box = {a.Int("dx"), a.Int("dy")}; }},
         }},
        {NameTest::Equals("Settings/InGame/Personnel/Male"), LookRules()},
        {NameTest::Equals("Settings/InGame/Personnel/Female"), LookRules()},
        {NameTest::Equals("Settings/InGame/Personnel/Blonde"), LookRules()},
    };
    return table;
}

namespace {

void DumpAnim(ParamDump& d, const StaffAnimLists& lists) {
    d.ListsIfFilled(lists.rect, lists.grid, lists.delay, lists.row, lists.col);
}

void DumpInOut(ParamDump& d, const StaffInOutLists& lists) {
    for (const ParamList<IntPair>* list : {&lists.in_1, &lists.out_1, &lists.in_2, &lists.out_2, &lists.in_3, &lists.out_3}) {
        d.List(*list);
    }
}

} // namespace

void DumpStaff(const TXML_params& p, ParamDump& d) {
    d.Lists(p.Staffs.Box, p.Staffs.Box_buy_cost, p.Staffs.Box_num, p.Staffs.Box_cost, p.Staffs.Box_num_pos);
    d.Field("Staffs.NoMoney", p.Staffs.NoMoney);
    d.List(p.Staffs.Costs);
    const auto& s = p.Personnel;
    d.Field("Personnel.Article_action_delay", s.Article_action_delay);
    d.Field("Personnel.Article_action_bonus_delay", s.Article_action_bonus_delay);
    d.Field("Personnel.scale", s.scale);
    d.List(s.speed);
    d.Field("Personnel.speed_bonus", s.speed_bonus);
    d.Field("Personnel.order_bring_a", s.order_bring_a);
    d.Field("Personnel.order_bring_b", s.order_bring_b);
    d.List(s.food_take_time);
    d.Field("Personnel.food_take_time_bonus", s.food_take_time_bonus);
    d.Field("Personnel.Additive_alpha", s.Additive_alpha);
    d.Ints("Personnel.Food_box", {{"dx", s.Food_box.dx}, {"dy", s.Food_box.dy}});
    for (const StaffAnimLists* lists : {&s.Stand, &s.Stand_B, &s.Stand_F, &s.Walk_S, &s.Walk_N, &s.Walk_E, &s.Walk_W,
                                        &s.Work_N, &s.Work2_N, &s.Work_E, &s.Work_W, &s.Work_S,
                                        &s.Work_SimpleFoodDevice, &s.Greet, &s.JoyWin}) {
        DumpAnim(d, *lists);
    }
    for (const HandFoodList* list : {&s.Hand_food_S, &s.Hand_food_N, &s.Hand_food_E, &s.Hand_food_W}) {
        d.List(*list);
        d.List(list->sfood);
    }
    for (const StaffInOutLists* lists :
         {&s.InOut_stove, &s.InOut_foodupgade, &s.InOut_articles, &s.InOut_client_articles, &s.InOut_simplefood}) {
        DumpInOut(d, *lists);
    }
    d.List(s.Cursor);
    d.Field("InGame.Cashier", p.InGame.Cashier);
}

} // namespace ParamSections
