#pragma once

#include "ui/skins/Skin.h"

#include <memory>

namespace ui
{
// The look of every pack without a skin of its own (Vol. 8 among them).
std::unique_ptr<Skin> makePixelSkin();
}
