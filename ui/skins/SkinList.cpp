#include "ui/skins/PackSkins.h"
#include "ui/skins/Vol4Skin.h"
#include "ui/skins/Vol5Skin.h"

// Each pack skin adds itself here, one line each, in pack order: vol1 to vol7, then starter.
// Nothing is registered for "vol8": it is drawn by the fallback.

namespace ui
{
void registerPackSkins (PackSkins& skins)
{
    skins.add ("vol4", makeVol4Skin());
    skins.add ("vol5", makeVol5Skin());
}
}
