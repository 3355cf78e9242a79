#include "tests/game/data/SectionCase.h"

namespace {

const std::string kArticles = "<InGame><Articles>";
const std::string kArticlesEnd = "</Articles></InGame>";

TEST(CountersSectionTest, Cases) {
    RunSectionCases({
        {"a zone appends to the zones and to the counters, with staff points 0",
         kArticles + "<Article_1 x=\"5\" personal_male_x=\"7\"/><Article_Zone_1 x=\"9\" pic_hei=\"4\" personal_male_x=\"8\"/>" +
             kArticlesEnd,
         [](const TXML_params& p) {
             ASSERT_EQ(p.Articles.Article.Size(), 2);
             EXPECT_EQ(p.Articles.Article.At(0).personal_male_x, 7);
             EXPECT_EQ(p.Articles.Article.At(1).x, 9);
             EXPECT_EQ(p.Articles.Article.At(1).personal_male_x, 8); // a counter entry reads all thirteen
             ASSERT_EQ(p.Article_Zone.Size(), 1);
             EXPECT_EQ(p.Article_Zone.At(0).pic_hei, 4);
             EXPECT_EQ(p.Article_Zone.At(0).personal_male_x, 0);
         }},
        {"the second counter is entry 1 whatever its number",
         kArticles + "<Article_1 x=\"1\"/><Article_7 x=\"7\"/>" + kArticlesEnd,
         [](const TXML_params& p) {
             EXPECT_EQ(p.Articles.Article.At(0).x, 1);
             EXPECT_EQ(p.Articles.Article.At(1).x, 7);
         }},
        {"FoodLine appends two points, twice for two elements",
         kArticles + "<FoodLine x1=\"10\" y=\"300\" x2=\"500\"/><FoodLine/>" + kArticlesEnd,
         [](const TXML_params& p) {
             ASSERT_EQ(p.FoodLine.Size(), 4);
             EXPECT_EQ(p.FoodLine.At(0), (IntPair{10, 300}));
             EXPECT_EQ(p.FoodLine.At(1), (IntPair{500, -1}));
             EXPECT_EQ(p.FoodLine.At(3), (IntPair{0, -1}));
         }},
        {"Food without attributes gives three zero spots; Foods_Cost fills two lists",
         kArticles + "<Food/><Foods_Cost x_2=\"3\" value_y_3=\"4\"/><Upgrade_cost x=\"1\" y=\"2\"/><Food_box dx=\"5\" dy=\"6\"/>" +
             kArticlesEnd,
         [](const TXML_params& p) {
             EXPECT_EQ(p.Articles.Food.Size(), 3);
             EXPECT_EQ(p.Articles.Food.At(2), IntPair{});
             EXPECT_EQ(p.Foods_Cost.At(1), (IntPair{3, 0}));
             EXPECT_EQ(p.Foods_Cost_value.At(2), (IntPair{0, 4}));
             EXPECT_EQ(p.Articles.Upgrade_cost, (IntPair{1, 2}));
             EXPECT_EQ(p.Food_box.dy, 6);
         }},
        {"TurnList keys have no underscore",
         kArticles + "<TurnList x1=\"1\" y1=\"2\" x3=\"5\"/><TurnList x_1=\"9\" y_1=\"9\"/>" + kArticlesEnd,
         [](const TXML_params& p) {
             ASSERT_EQ(p.TurnList.Size(), 6);
             EXPECT_EQ(p.TurnList.At(0), (IntPair{1, 2}));
             EXPECT_EQ(p.TurnList.At(2), (IntPair{5, 0}));
             EXPECT_EQ(p.TurnList.At(3), IntPair{});
         }},
        {"client places and their balloon layouts",
         "<InGame><Client_Articles><Client_Article_1 x=\"3\" personal_Blonde_y=\"2\"/><Orders balloon_x=\"1\" balloon_y=\"2\"/>"
         "<Thinking x=\"4\"/><Thinking_menu_book delay=\"6\"/><Burger_Food ys_1=\"8\"/>"
         "<Simple_Food_num_1 x_1=\"1\" xs_1=\"2\"/><Simple_Food_num_2 x_2=\"3\" xs_2=\"4\"/>"
         "<Simple_Food_num_3 x_1=\"5\" xs_1=\"9\" ys_1=\"9\"/><Simple_Food_num_4 y_4=\"7\"/></Client_Articles></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Client_Articles.Client_Article.At(0).personal_Blonde_y, 2);
             EXPECT_EQ(p.Orders.balloon_y, 2);
             EXPECT_EQ(p.Thinking, (IntPair{4, 0}));
             EXPECT_EQ(p.Thinking_menu_book.delay, 6);
             EXPECT_EQ(p.Burger_Food.ys_1, 8);
             EXPECT_EQ(p.Simple_Food_num_1.At(0).x, 1);
             EXPECT_EQ(p.Simple_Food_num_1_s.At(0).x, 2);
             EXPECT_EQ(p.Simple_Food_num_2.At(1).x, 3);
             EXPECT_EQ(p.Simple_Food_num_2_s.At(1).x, 4);
             EXPECT_EQ(p.Simple_Food_num_3.Size(), 3); // no burger variant
             EXPECT_EQ(p.Simple_Food_num_3.At(0).x, 5);
             EXPECT_EQ(p.Simple_Food_num_4.At(3).y, 7);
         }},
        {"stars need the underscore; the counters' section does not take them",
         "<InGame><Articles><Stars><Star_1 Num=\"3\" Inc=\"4\"/><Star Num=\"9\"/><Article_1/></Stars></Articles></InGame>",
         [](const TXML_params& p) {
             EXPECT_EQ(p.Star_Num.Size(), 1);
             EXPECT_EQ(p.Star_Num.At(0), 3);
             EXPECT_EQ(p.Star_Inc.At(0), 4);
             EXPECT_TRUE(p.Articles.Article.Empty());
         }},
        {"Hand only directly in its section",
         "<InGame><Person><Hand Foods_num=\"3\"/><Deeper><Hand Foods_num=\"9\"/></Deeper></Person></InGame>",
         [](const TXML_params& p) { EXPECT_EQ(p.Hand.Foods_num, 3); }},
    });
}

} // namespace
