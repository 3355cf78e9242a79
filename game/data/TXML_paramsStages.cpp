// "Settings/Stages": stage ranges, the last story level and one record per stage.
#include "game/data/TXML_params.h"

using ParamLoading::Attributes;
using ParamLoading::LoaderTable;
using ParamLoading::MatchIndex;
using ParamLoading::NameTest;

namespace ParamSections {

const LoaderTable& Stages() {
    static const LoaderTable table = {
        {NameTest::Equals("Settings/Stages"),
         {
             {NameTest::Equals("Levels"),
              [](TXML_params& p, const Attributes& a, const MatchIndex&) {
                  for (int i = 1; i <= 8; ++i) {
                      p.StageRanges.Append(IntPair{a.Int("s%d_s", i), a.Int("s%d_e", i)});
                  }
              }},
             {NameTest::Equals("GameComplete"),
              [](TXML_params& p, const Attributes& a, const MatchIndex&) {
                  p.GameComplete.level_compl_ind = a.Int("level_compl_ind");
              }},
             {NameTest::Contains("Stage_"),
              [](TXML_params& p, const Attributes& a, const MatchIndex&) {
                  p.Stage_Door_1.Append(a.Pair("Door_x_1", "Door_y_1"));
                  p.Stage_Door_2.Append(a.Pair("Door_x_2", "Door_y_2"));
                  p.Stage_Orders.Append(a.Int("Orders"));
                  p.Stage_Track.Append(a.Int("Track"));
                  p.Stage_Wall_Cost.Append(a.Int("Wall_Cost"));
                  p.Stage_ClientFloor_Cost.Append(a.Int("ClientFloor_Cost"));
                  p.Stage_Tables_Cost.Append(a.Int("Tables_Cost"));
              }},
         }},
    };
    return table;
}

void DumpStages(const TXML_params& p, ParamDump& dump) {
    dump.List(p.StageRanges);
    dump.Field("GameComplete.level_compl_ind", p.GameComplete.level_compl_ind);
    dump.List(p.Stage_Door_1);
    dump.List(p.Stage_Door_2);
    dump.List(p.Stage_Orders);
    dump.List(p.Stage_Track);
    dump.List(p.Stage_Wall_Cost);
    dump.List(p.Stage_ClientFloor_Cost);
    dump.List(p.Stage_Tables_Cost);
}

} // namespace ParamSections
