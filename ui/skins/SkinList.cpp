#include "ui/skins/PackSkins.h"

#include "ui/skins/Vol1Skin.h"
#include "ui/skins/Vol2Skin.h"
#include "ui/skins/Vol3Skin.h"

// Each pack skin adds itself here, one line each, in pack order: vol1 to vol7, then starter.
// Nothing is registered for "vol8": it is drawn by the fallback.

namespace ui
{
void registerPackSkins (PackSkins& skins)
{
    skins.add ("vol1", std::make_unique<Vol1Skin>());
    skins.add ("vol2", std::make_unique<Vol2Skin>());
    skins.add ("vol3", std::make_unique<Vol3Skin>());
}
}
