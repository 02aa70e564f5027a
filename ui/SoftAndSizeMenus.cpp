#include "ui/EditorMenus.h"

#include "core/Parameters.h"
#include "kit/KitState.h"

#include <cmath>

namespace ui
{
void Editor::showSoftMenu()
{
    const auto* raw = parameters.getRawParameterValue (params::softLevelParamId);
    auto menu = buildSoftMenu (softLevelOf (raw != nullptr ? raw->load() : 0.0f), &skins->getLookAndFeel());

    editormenus::show (*this, std::move (menu), softButton, [] (Editor& e, int id) { e.onSoftModeChosen (id); });
}

void Editor::onSoftModeChosen (int id)
{
    if (id <= 0)
        return;

    kit::setParameterValue (parameters, params::softLevelParamId, (float) (id - 1));
    refresh();
}

void Editor::showSizeMenu()
{
    std::vector<SizeRow> rows;

    for (int i = 0; i < (int) windowSizes.size(); ++i)
    {
        const auto s = scaleForSize (i);
        // Single precision, halves to even, as the window itself is sized.
        rows.push_back ({ windowSizes[(size_t) i].key, (int) std::nearbyint ((float) canvasWidth * s),
                          (int) std::nearbyint ((float) canvasHeight * s) });
    }

    editormenus::show (*this, buildSizeMenu (rows, sizeIndex, &skins->getLookAndFeel()), sizeButton,
                       [] (Editor& e, int id) { e.onSizeChosen (id); });
}

void Editor::onSizeChosen (int id)
{
    if (id <= 0)
        return;

    setWindowSize (std::min (id - 1, 2));
}
}
