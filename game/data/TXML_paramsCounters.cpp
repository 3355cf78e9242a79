// The hand, the order counters, the client places and the stars.
#include "game/data/TXML_params.h"

using ParamLoading::Attributes;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace ParamSections {

namespace {
using P = TXML_params;
using A = Attributes;
using M = MatchIndex;
} // namespace

const LoaderTable& Counters() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/InGame/Person"),
         {
             {NameTest::Equals("Hand"), [](P& p, const A& a, const M&) { p.Hand.Foods_num = a.Int("Foods_num"); }},
         }},
        {NameTest::Equals("Settings/InGame/Articles"),
         {
             {NameTest::Contains("Article_"), [](P& p, const A& a, const M&) { p.Articles.Article.Append(a.Placement()); }},
             {NameTest::Contains("Article_Zone_"), [](P& p, const A& a, const M&) { p.Article_Zone.Append(a.Zone()); }},
             {NameTest::Equals("FoodLine"),
              [](P& p, const A& a, const M&) {
                  p.FoodLine.Append(a.Pair("x1", "y"));
                  p.FoodLine.Append(IntPair{a.Int("x2"), -1});
              }},
             {NameTest::Equals("Upgrade_cost"), [](P& p, const A& a, const M&) { p.Articles.Upgrade_cost = a.Pair("x", "y"); }},
             {NameTest::Equals("Food"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) p.Articles.Food.Append({a.Int("c_x_%d", i), a.Int("c_y_%d", i)});
              }},
             {NameTest::Equals("Foods_Cost"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) {
                      p.Foods_Cost.Append({a.Int("x_%d", i), a.Int("y_%d", i)});
                      p.Foods_Cost_value.Append({a.Int("value_x_%d", i), a.Int("value_y_%d", i)});
                  }
              }},
             {NameTest::Equals("Food_box"), [](P& p, const A& a, const M&) { p.Food_box = {a.Int("dx"), a.Int("dy")}; }},
             {NameTest::Equals("TurnList"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) p.TurnList.Append({a.Int("x%d", i), a.Int("y%d", i)});
              }},
         }},
        {NameTest::Equals("Settings/InGame/Client_Articles"),
         {
             {NameTest::Contains("Client_Article_"),
              [](P& p, const A& a, const M&) { p.Client_Articles.Client_Article.Append(a.Placement()); }},
             {NameTest::Equals("Orders"),
              [](P& p, const A& a, const M&) { p.Orders = {a.Int("balloon_x"), a.Int("balloon_y"), a.Int("walk_y")}; }},
             {NameTest::Equals("Thinking"), [](P& p, const A& a, const M&) { p.Thinking = a.Pair("x", "y"); }},
             {NameTest::Equals("Thinking_menu_book"),
              [](P& p, const A& a, const M&) { p.Thinking_menu_book = {a.Int("x"), a.Int("y"), a.Int("delay")}; }},
             {NameTest::Equals("Burger_Food"),
              [](P& p, const A& a, const M&) {
                  p.Burger_Food = {a.Int("x_1"), a.Int("y_1"), a.Int("xs_1"), a.Int("ys_1")};
              }},
             {NameTest::Equals("Simple_Food_num_1"),
              [](P& p, const A& a, const M&) {
                  p.Simple_Food_num_1.Append(a.Pair("x_1", "y_1"));
                  p.Simple_Food_num_1_s.Append(a.Pair("xs_1", "ys_1"));
              }},
             {NameTest::Equals("Simple_Food_num_2"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 2; ++i) {
                      p.Simple_Food_num_2.Append({a.Int("x_%d", i), a.Int("y_%d", i)});
                      p.Simple_Food_num_2_s.Append({a.Int("xs_%d", i), a.Int("ys_%d", i)});
                  }
              }},
             {NameTest::Equals("Simple_Food_num_3"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 3; ++i) p.Simple_Food_num_3.Append({a.Int("x_%d", i), a.Int("y_%d", i)});
              }},
             {NameTest::Equals("Simple_Food_num_4"),
              [](P& p, const A& a, const M&) {
                  for (int i = 1; i <= 4; ++i) p.Simple_Food_num_4.Append({a.Int("x_%d", i), a.Int("y_%d", i)});
              }},
         }},
        {NameTest::Equals("Settings/InGame/Articles/Stars"),
         {
             {NameTest::Contains("Star_"),
              [](P& p, const A& a, const M&) {
                  p.Star_Num.Append(a.Int("Num"));
                  p.Star_Inc.Append(a.Int("Inc"));
              }},
         }},
    };
    return table;
}

void DumpCounters(const TXML_params& p, ParamDump& d) {
    d.Field("Hand.Foods_num", p.Hand.Foods_num);
    d.Lists(p.Articles.Article, p.Article_Zone, p.FoodLine);
    d.Field("Articles.Upgrade_cost", p.Articles.Upgrade_cost);
    d.Lists(p.Articles.Food, p.Foods_Cost, p.Foods_Cost_value);
    d.Ints("Food_box", {{"dx", p.Food_box.dx}, {"dy", p.Food_box.dy}});
    d.List(p.TurnList);
    d.List(p.Client_Articles.Client_Article);
    d.Ints("Orders", {{"balloon_x", p.Orders.balloon_x}, {"balloon_y", p.Orders.balloon_y}, {"walk_y", p.Orders.walk_y}});
    d.Field("Thinking", p.Thinking);
    d.Ints("Thinking_menu_book",
           {{"x", p.Thinking_menu_book.x}, {"y", p.Thinking_menu_book.y}, {"delay", p.Thinking_menu_book.delay}});
    d.Ints("Burger_Food", {{"x_1", p.Burger_Food.x_1},
                           {"y_1", p.Burger_Food.y_1},
                           {"xs_1", p.Burger_Food.xs_1},
                           {"ys_1", p.Burger_Food.ys_1}});
    d.Lists(p.Simple_Food_num_1, p.Simple_Food_num_1_s, p.Simple_Food_num_2, p.Simple_Food_num_2_s, p.Simple_Food_num_3,
            p.Simple_Food_num_4, p.Star_Num, p.Star_Inc);
}

} // namespace ParamSections
