#include "ui/skins/PackSkins.h"

#include "ui/skins/StarterSkin.h"
#include "ui/skins/Vol1Skin.h"
#include "ui/skins/Vol2Skin.h"
#include "ui/skins/Vol3Skin.h"
#include "ui/skins/Vol4Skin.h"
#include "ui/skins/Vol5Skin.h"
#include "ui/skins/Vol6Skin.h"
#include "ui/skins/Vol7Skin.h"

// Each pack skin adds itself here, one line each, in pack order: vol1 to vol7, then starter.
// Nothing is registered for "vol8": it is drawn by the fallback.

namespace ui
{
void registerPackSkins (PackSkins& skins)
{
    skins.add ("vol1", std::make_unique<Vol1Skin>());
    skins.add ("vol2", std::make_unique<Vol2Skin>());
    skins.add ("vol3", std::make_unique<Vol3Skin>());
    skins.add ("vol4", makeVol4Skin());
    skins.add ("vol5", makeVol5Skin());
    skins.add ("vol6", std::make_unique<Vol6Skin>());
    skins.add ("vol7", std::make_unique<Vol7Skin>());
    skins.add ("starter", std::make_unique<StarterSkin>());
}
}
