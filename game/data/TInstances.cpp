#include "game/data/TInstances.h"

TInstances& TInstances::GetInstance()
{
    static TInstances instances;
    return instances;
}
