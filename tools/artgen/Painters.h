#pragma once

// Painters draw one cel of a described picture into a canvas whose origin is
// the cel's top-left corner and whose clip is the cel.

#include "tools/artgen/ArtSpec.h"
#include "tools/artgen/Canvas.h"

#include <map>
#include <string>

namespace ArtGen {

struct Cel {
    int index = 0; // 0 .. count - 1, row by row
    int count = 1;
    int w = 0, h = 0;
};

using Painter = void (*)(const Canvas&, const Params&, const Cel&);
using PainterTable = std::map<std::string, Painter>;

void AddInterfacePainters(PainterTable& table);
void AddScenePainters(PainterTable& table);
void AddTitlePainters(PainterTable& table);
void AddLevelPainters(PainterTable& table);
void AddStagePainters(PainterTable& table);
void AddFoodPainters(PainterTable& table);
void AddDevicePainters(PainterTable& table);
void AddFurniturePainters(PainterTable& table);
void AddPeoplePainters(PainterTable& table);
void AddMapPainters(PainterTable& table);
void AddPlacePainters(PainterTable& table);
void AddTutorialPainters(PainterTable& table);
void AddResultPainters(PainterTable& table);
void AddBonusPainters(PainterTable& table);
void AddTaskPainters(PainterTable& table);

const PainterTable& AllPainters();

// Another painter's picture drawn into the box (x, y, w, h) of this cel.
void PaintInto(const Canvas& c, const std::string& painter, const Params& p, double x, double y, int w, int h);

// The faces the logo and title lettering use.
std::string BoldFace();
std::string SerifBoldFace();

// Lettering centred on cx with its baseline at y: dark rim, coloured rim, gradient fill, gloss.
void Lettering(const Canvas& c, const std::string& face, double size, double cx, double y, const std::string& text,
               const Rgb& fill, const Rgb& rim, double tilt = 0);

} // namespace ArtGen
