#include "tests/game/data/SectionCase.h"

namespace {

std::string Type(int n, const std::string& body) {
    const std::string name = "Type_" + std::to_string(n);
    return "<" + name + ">" + body + "</" + name + ">";
}

std::string Types(const std::string& body) { return "<Clients>" + body + "</Clients>"; }

std::string Table(int n, int handX) {
    return "<Table_" + std::to_string(n) + " hand_1_x=\"" + std::to_string(handX) + "\" foot_3_y=\"" +
           std::to_string(handX + 1) + "\"/>";
}

std::vector<int> HandXs(const ParamList<IntPair>& list) {
    std::vector<int> xs;
    for (const IntPair& point : list.Items()) xs.push_back(point.x);
    return xs;
}

TEST(ClientTypesSectionTest, Cases) {
    RunSectionCases({
        {"types go in file order whatever their numbers",
         Types(Type(3, "<Move Speed=\"3\"/>") + Type(1, "<Move Speed=\"1.5\"/>") + Type(2, "<Move Speed=\"x\"/>")),
         [](const TXML_params& p) {
             EXPECT_EQ(p.Move.Speed.Items(), (std::vector<float>{3.0f, 1.5f, 0.0f}));
         }},
        {"a type without Move shifts the later types' speeds",
         Types(Type(1, "<Move Speed=\"1\"/><Scale Hungry_value=\"1\"/>") + Type(2, "<Scale Hungry_value=\"2\"/>") +
               Type(3, "<Move Speed=\"3\"/><Scale Hungry_value=\"3\"/>")),
         [](const TXML_params& p) {
             EXPECT_EQ(p.Move.Speed.Items(), (std::vector<float>{1.0f, 3.0f}));
             EXPECT_EQ(p.Scale.Hungry_value.Size(), 3);
         }},
        {"table points run from Table_1 to Table_4",
         Types(Type(1, Table(2, 99) + Table(1, 1) + Table(2, 2) + Table(3, 3) + Table(4, 4)) +
               Type(2, Table(1, 5) + Table(2, 6) + Table(3, 7)) + Type(3, Table(4, 8))),
         [](const TXML_params& p) {
             ASSERT_EQ(p.Table.hand_1.Size(), 2); // the second type has no Table_4
             EXPECT_EQ(HandXs(p.Table.hand_1.At(0)), (std::vector<int>{1, 2, 3, 4}));
             EXPECT_EQ(p.Table.foot_3.At(0).At(3).y, 5);
             // The third type has no Table_1: it takes what the second left.
             EXPECT_EQ(HandXs(p.Table.hand_1.At(1)), (std::vector<int>{5, 6, 7, 8}));
         }},
        {"Heart and Stages keep missing keys as 0 and the empty text",
         Types(Type(1, "<Heart Num=\"5\" Delta_1=\"10\" Delta_2=\"20\" Delta_4=\"40\"/>"
                       "<Stages s_1=\"a\" s_2=\"-\" s_3=\"b\" s_4=\"c\" s_6=\"d\" s_7=\"e\" s_8=\"f\"/>")),
         [](const TXML_params& p) {
             EXPECT_EQ(p.Heart.Num.At(0), 5);
             EXPECT_EQ(p.Heart.Delta.At(0).Items(), (std::vector<int>{10, 20, 0, 40}));
             ASSERT_EQ(p.Stages.At(0).Size(), 8);
             EXPECT_EQ(p.Stages.At(0).At(1), "-");
             EXPECT_EQ(p.Stages.At(0).At(4), "");
         }},
        {"a section nested in a type still counts; a repeated element appends twice",
         Types(Type(1, "<Sub><stand img=\"s\" delay=\"2\" row=\"3\" col=\"4\" x=\"1\" hei=\"9\"/></Sub><stand img=\"t\"/>")),
         [](const TXML_params& p) {
             EXPECT_EQ(p.stand.img.Items(), (std::vector<std::string>{"s", "t"}));
             EXPECT_EQ(p.stand.delay.At(0), 2);
             EXPECT_EQ(p.stand.row.At(0), 3);
             EXPECT_EQ(p.stand.col.At(0), 4);
             EXPECT_EQ(p.stand.rect.At(0).mHeight, 9);
         }},
        {"which lists each animation fills",
         Types(Type(1, "<eating_1 img=\"e\" img_hand=\"h\" delay=\"1\" row=\"2\" col=\"3\" row_hand=\"4\" col_hand=\"5\"/>"
                       "<eating_2 img=\"e2\" delay=\"9\"/><eating_3 img=\"e3\" img_hand=\"h3\" row=\"9\"/>"
                       "<stand_thinking img=\"t\" freeze_frame=\"6\"/><walk_N img=\"n\" delay=\"7\" row=\"9\"/>"
                       "<fury img=\"f\" row=\"1\" col=\"2\" delay=\"3\"/><middle img=\"m\" delay=\"9\"/>"
                       "<Chair x_1=\"1\" y_3=\"2\"/><Stand_anim freeze_delay=\"8\"/>"
                       "<EatingTime Min=\"1\" Max=\"2\"/><ThinkTime Min=\"3\" Max=\"4\"/>")),
         [](const TXML_params& p) {
             EXPECT_EQ(p.eating_1.img_hand.At(0), "h");
             EXPECT_EQ(p.eating_1.row_hand.At(0), 4);
             EXPECT_EQ(p.eating_1.col_hand.At(0), 5);
             EXPECT_TRUE(p.eating_2.delay.Empty());
             EXPECT_EQ(p.eating_2.rect.Size(), 1);
             EXPECT_EQ(p.eating_3.img_hand.At(0), "h3");
             EXPECT_TRUE(p.eating_3.row.Empty());
             EXPECT_EQ(p.stand_thinking.freeze_frame.At(0), 6);
             EXPECT_EQ(p.stand_thinking.img.At(0), "t");
             EXPECT_EQ(p.walk_N.delay.At(0), 7);
             EXPECT_TRUE(p.walk_N.row.Empty());
             EXPECT_EQ(p.fury.col.At(0), 2);
             EXPECT_EQ(p.fury.delay.At(0), 3);
             EXPECT_TRUE(p.middle.delay.Empty());
             EXPECT_EQ(p.Chair.side_1.At(0).x, 1);
             EXPECT_EQ(p.Chair.side_3.At(0).y, 2);
             EXPECT_EQ(p.Stand_anim.freeze_delay.At(0), 8);
             EXPECT_EQ(p.EatingTime.Max.At(0), 2);
             EXPECT_EQ(p.ThinkTime.Min.At(0), 3);
         }},
        {"not a type section", "<InGame><Type_1><Move Speed=\"1\"/></Type_1></InGame>",
         [](const TXML_params& p) { EXPECT_TRUE(p.Move.Speed.Empty()); }},
    });
}

} // namespace
