/*
 * Builds the instrument's window, wires its controls and sizes it. The constructor looks up
 * parameters, creates the pads, reads the stored size and then starts the refresh timer; user
 * actions go from the control callbacks to the kit model, the shared pad activity or a menu.
 * Layout works in fixed canvas units, and one transform scales the canvas to the window. Any
 * change of size or host scale ends in applyWindowSize, which gets its factor from scaleForSize
 * and updates the skin caches to match. The note names and fallback categories for pads are here
 * too.
 */
#include "ui/Editor.h"

#include "core/DataFolder.h"
#include "core/Parameters.h"
#include "core/Platform.h"
#include "kit/Presets.h"
#include "ui/WindowServices.h"

#include <cmath>

namespace ui
{
// The order matters: sizeIndex points into this table, and the constructor turns the stored key
// into 0, 1 or 2. A scale is in logical pixels per canvas unit, so SMALL asks for 580 x 1.5 = 870
// by 540.
const std::array<Editor::WindowSize, 3> Editor::windowSizes { { { "SMALL", "S", 1.5f },
                                                                 { "MEDIUM", "M", 2.0f },
                                                                 { "LARGE", "L", 2.5f } } };

const juce::Rectangle<int> Editor::padPanelArea { 18, 72, 216, 176 };
const juce::Rectangle<int> Editor::kitPanelArea { 18, 262, 216, 84 };
const juce::Rectangle<int> Editor::padsPanelArea { 252, 14, 310, 332 };
// Split into 4 x 4 cells by layoutControls with integer division: 297 / 4 = 74 wide and 284 / 4 =
// 71 high.
const juce::Rectangle<int> Editor::padGridArea { 263, 64, 297, 284 };
// The light's place while bank A is shown, just right of the B button, which ends at 301 + 34 =
// 335. Canvas::paint works out the other place, left of the A button.
const juce::Rectangle<int> Editor::ledArea { 339, 37, 7, 7 };
const juce::Rectangle<int> Editor::screenArea { 19, 84, 214, 104 };

juce::File settingsFileIn (const juce::File& dataFolder)
{
    return platform::childOf (dataFolder, "Settings.xml");
}

std::unique_ptr<settings::SettingsFile> openSettings (const juce::File& file)
{
    // Without a file the result is null, and callers must check for it: the window size then lasts
    // only as long as the editor.
    if (file == juce::File())
        return {};

    // Saved at once on each change (the editor calls saveIfNeeded).
    return std::make_unique<settings::SettingsFile> (file);
}

// The tree, pack, kit model, loader and pad activity are held by reference, so they must outlive
// the editor. The engine callbacks are moved in and may be unset.
Editor::Editor (juce::AudioProcessor& owner, juce::AudioProcessorValueTreeState& tree, const library::Pack& thePack,
                kit::KitModel& model, const kit::KitLoader& theLoader, PadActivity& padActivity, Engine callbacks)
    : juce::AudioProcessorEditor (owner),
      parameters (tree),
      pack (thePack),
      kitModel (model),
      loader (theLoader),
      activity (padActivity),
      engine (std::move (callbacks)),
      skins (std::make_unique<PackSkins>()),
      canvas (*this),
      screen (*skins),
      shelf (*skins),
      driveAttachment (tree, params::clipDriveParamId, driveSlider),
      presetsFolder (kit::presetsFolder()),
      tooltipWindow (this),
      clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
    for (int p = 0; p < numPads; ++p)
        padParameters[(size_t) p] = { parameters.getRawParameterValue (params::padMuteId (p)),
                                      parameters.getRawParameterValue (params::padSoloId (p)),
                                      parameters.getParameter (params::padLevelId (p)) };
    softLevel = parameters.getRawParameterValue (params::softLevelParamId);
    clipDrive = parameters.getRawParameterValue (params::clipDriveParamId);
    driveParameter = parameters.getParameter (params::clipDriveParamId);

    for (auto* knob : { &levelSlider, &driveSlider })
    {
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    }

    // The pack is selected before the look-and-feel is read, and that is set on the editor so that
    // the children added below inherit it.
    skins->selectPack (pack.id());
    if (&skins->getLookAndFeel() != &getLookAndFeel())
        setLookAndFeel (&skins->getLookAndFeel());

    addAndMakeVisible (canvas);
    canvas.addAndMakeVisible (screen);
    screen.onLight = [this] (Light light) { onPadLight (selectedPad, light); };

    for (int p = 0; p < numPads; ++p)
    {
        auto view = std::make_unique<PadView> (*skins);
        view->onClick = [this, p]
        {
            selectPad (p);
            // A click stores 1.0 in the pad's shared trigger slot. It is a slot and not a queue:
            // another click before the value is taken just overwrites it.
            activity.triggers[(size_t) p].exchange (1.0f);
        };
        view->onLight = [this, p] (Light light) { onPadLight (p, light); };
        view->onRightClick = [this, p]
        {
            selectPad (p);
            showSoundMenu (p, *pads[(size_t) p]);
        };
        view->onHover = [this, p] (bool entered)
        {
            // Enter and leave can arrive in either order when the mouse moves between pads. If pad
            // 5 is entered before pad 4 reports its leave, hoveredPad is already 5, so the late
            // leave changes nothing and skips the refresh.
            if (entered)
                hoveredPad = p;
            else if (hoveredPad == p)
                hoveredPad = -1;
            else
                return;
            refresh();
        };
        canvas.addAndMakeVisible (*view);
        pads[(size_t) p] = std::move (view);
        // Starts from the present count, so that hits from before the window opened don't pass for
        // new ones.
        lastHits[(size_t) p] = activity.hits[(size_t) p].load();
    }

    for (auto* control : std::initializer_list<juce::Component*> {
             &soundButton, &shufflePadButton, &presetsButton, &shuffleKitButton, &softButton, &undoButton,
             &redoButton, &bankAButton, &bankBButton, &sizeButton, &findVol8Button, &levelSlider, &driveSlider })
        canvas.addAndMakeVisible (*control);

    // Added after the pads and controls so that it lies above them, and hidden until it is opened.
    canvas.addChildComponent (shelf);
    shelf.onPick = [this] (const PackCardLook& card) { onPackPicked (card); };
    shelf.onClose = [this] { hidePackShelf(); };

    canvas.addChildComponent (packsButton);
    packsButton.setVisible ((bool) engine.packChoices);
    packsButton.onClick = [this] { togglePackShelf(); };
    packsButton.setTooltip ("Play another of Norvik's packs, or get the ones you don't have");

    wireControls();

    settings = openSettings (settingsFileIn (userDataFolder()));
    if (settings != nullptr)
    {
        // A missing or unknown value gives SMALL. The names compared here must match the keys in
        // windowSizes, which setWindowSize stores.
        const auto stored = settings->getValue ("windowSize", "SMALL");
        sizeIndex = stored == "MEDIUM" ? 1 : stored == "LARGE" ? 2 : 0;
    }

    kitModel.addChangeListener (this);

    // Decided before the first refresh, so an empty pack never shows "not found" and the
    // folder button while the search is still to come.
    searching = pack.isEmpty() && (bool) engine.locatePacks;

    syncLevelSlider();
    layoutControls();
    selectBank (0);
    // Needs sizeIndex from the settings above. It sets the first real size and, through resized,
    // the canvas transform.
    applyWindowSize();

    startTimer (33);

    if (searching)
    {
        // Runs once, as DelayedCall stops its own timer before calling; the constructor has long
        // returned by then.
        delayedSearch.call = [this] { locateAfterOpening(); };
        delayedSearch.startTimer (300);
    }
}

// The handlers read selectedPad when clicked, not when wired, so they follow the selection. They
// capture a bare this, which holds because the buttons are members of the editor.
void Editor::wireControls()
{
    presetsButton.getProperties().set ("dropdown", true);

    soundButton.onClick = [this] { showSoundMenu (selectedPad, soundButton); };
    shufflePadButton.onClick = [this] { kitModel.shufflePad (selectedPad); };
    presetsButton.onClick = [this] { showPresetMenu(); };
    shuffleKitButton.onClick = [this] { kitModel.shuffleKit(); };
    softButton.onClick = [this] { showSoftMenu(); };
    undoButton.onClick = [this] { kitModel.undo(); };
    redoButton.onClick = [this] { kitModel.redo(); };
    bankAButton.onClick = [this] { selectBank (0); };
    bankBButton.onClick = [this] { selectBank (1); };
    sizeButton.onClick = [this] { showSizeMenu(); };
    findVol8Button.onClick = [this] { chooseVol8Folder(); };

    soundButton.setTooltip ("Pick this pad's sound (or right-click a pad)");
    shufflePadButton.setTooltip ("A new sound for this pad, from the same category");
    levelSlider.setDoubleClickReturnValue (true, 0.0);
    driveSlider.setDoubleClickReturnValue (true, 0.0);
    levelSlider.setTooltip ("This pad's level. Drag up / down; double-click: 0 dB");
    driveSlider.setTooltip ("Soft clipper on the whole kit. Drag up / down; double-click: off");
    shuffleKitButton.setTooltip ("New sounds on every pad that isn't locked");
    softButton.setTooltip ("Soft mode: rounder, darker drums for mellow lofi (light / medium / heavy); "
                           "shuffle then picks mellower sounds");
    presetsButton.setTooltip ("Load or save whole kits");
    sizeButton.setTooltip ("Window size");
}

Editor::~Editor()
{
    // An open menu holds the skin's look-and-feel: close it before anything goes.
    windowServices().dismissMenus();
    stopTimer();
    // The model outlives the editor and would otherwise keep a pointer to a destroyed listener.
    kitModel.removeChangeListener (this);
    setLookAndFeel (nullptr); // reaches every child while the skins still exist
}

// The canvas keeps its 580 x 360 bounds and only its transform changes. The window's actual size
// isn't read, so scale must be up to date before this runs.
void Editor::resized()
{
    canvas.setBounds (0, 0, canvasWidth, canvasHeight);
    canvas.setTransform (juce::AffineTransform::scale (scale));
}

// Positions are in canvas units and don't depend on the window size, so one call from the
// constructor is enough.
void Editor::layoutControls()
{
    sizeButton.setBounds (192, 14, 42, 15);
    packsButton.setBounds (192, 34, 42, 15);
    shelf.setBounds (padsPanelArea);
    screen.setBounds (screenArea);
    findVol8Button.setBounds (screenArea.getX() + 9, screenArea.getBottom() - 26, 128, 17);
    soundButton.setBounds (28, 198, 110, 17);
    shufflePadButton.setBounds (28, 222, 110, 17);
    levelSlider.setBounds (150, 200, 28, 28);
    presetsButton.setBounds (28, 282, 128, 17);
    shuffleKitButton.setBounds (28, 304, 74, 17);
    softButton.setBounds (106, 304, 50, 17);
    undoButton.setBounds (28, 326, 62, 17);
    redoButton.setBounds (94, 326, 62, 17);
    driveSlider.setBounds (183, 286, 28, 28);
    bankAButton.setBounds (263, 34, 34, 15);
    bankBButton.setBounds (301, 34, 34, 15);

    const auto cellWidth = padGridArea.getWidth() / 4, cellHeight = padGridArea.getHeight() / 4;
    for (int p = 0; p < numPads; ++p)
    {
        // Row 0 is the bottom row, hence 3 - row below: pad 5 is column 1, row 1, at x = 263 + 74
        // = 337 and y = 64 + 71 x 2 = 206. Pad 21 gets the same cell, as pads 16 apart share a
        // place. The 7 units taken off are the gap between pads.
        const auto column = p % 4, row = (p % 16) / 4;
        pads[(size_t) p]->setBounds (padGridArea.getX() + cellWidth * column,
                                     padGridArea.getY() + cellHeight * (3 - row), cellWidth - 7, cellHeight - 7);
    }
}

void Editor::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (newScale);
    // Zero, negative and repeated scales are ignored, so a host that repeats itself causes no new
    // layout.
    if (newScale > 0.0f && newScale != hostScale)
    {
        hostScale = newScale;
        applyWindowSize();
    }
}

// Returns logical pixels per canvas unit for a size, fitted to the display and moved to a whole
// number of device pixels per unit when one is near. Without a usable display it returns the
// table's scale.
float Editor::scaleForSize (int index)
{
    const auto base = windowSizes[(size_t) juce::jlimit (0, 2, index)].scale;
    const auto display = windowServices().displayFor (*this);
    if (! display.has_value())
        return base;

    auto d = display->scale;
    auto width = (double) display->userArea.getWidth(), height = (double) display->userArea.getHeight();

    // In a Linux plug-in every display reports scale 1 and the host's scale is the real one:
    // the area reported is then in physical pixels.
    if (hostScale > 0.0f && d > 0.0)
    {
        // With a reported scale of 1 and a host scale of 2, a width of 3840 becomes 1920 logical
        // pixels and d becomes 2.
        width *= d / hostScale;
        height *= d / hostScale;
        d = hostScale;
    }

    if (! (d > 0.0))
        return base;

    // From here to the final division the values are device pixels per canvas unit. The limit
    // keeps 60 logical pixels of height free, but doesn't go below 1, so on a tiny display the
    // window may exceed the area.
    const auto limit = juce::jmax (1.0, juce::jmin (d * juce::jmax (0.0, height - 60.0) / 360.0, d * width / 580.0));
    const auto want = base * d;
    const auto l = want < 1.0 ? 1.0 : juce::jmin (limit, want);
    auto m = std::round (l);
    // Rounding up must not pass the limit, or the window would outgrow the display.
    if (m > limit)
        m = std::floor (limit);
    // A whole number is taken only within 10 percent. SMALL at d = 1.25 with ample room wants
    // 1.875, which is 0.125 from 2, so it becomes 2 and returns 2 / 1.25 = 1.6. At d = 1 it wants
    // 1.5, which is 0.5 from 2, and stays.
    const auto chosen = std::abs (l - m) <= 0.1 * l ? m : l;
    return (float) (chosen / d);
}

float Editor::displayScale()
{
    if (hostScale > 0.0f)
        return hostScale;
    const auto display = windowServices().displayFor (*this);
    return display.has_value() && display->scale > 0.0 ? (float) display->scale : 1.0f;
}

void Editor::applyWindowSize()
{
    // Set before setSize, which can call resized at once and so use this value.
    scale = scaleForSize (sizeIndex);
    // The skin's cached images are rendered for one pixel scale: any of another would only take room.
    if (const auto pixels = scale * displayScale(); pixels != pixelScale)
    {
        pixelScale = pixels;
        skins->releaseCaches();
    }
    sizeButton.setButtonText (juce::String ("SIZE ") + windowSizes[(size_t) sizeIndex].label);
    setSize ((int) std::nearbyint ((float) canvasWidth * scale), (int) std::nearbyint ((float) canvasHeight * scale));
    resized(); // the scale may change while the size stays
}

void Editor::setWindowSize (int index)
{
    sizeIndex = juce::jlimit (0, 2, index);
    if (settings != nullptr)
    {
        // The key is stored rather than the index, and the size asked for rather than the fitted
        // scale, so another display gets its own fit.
        settings->setValue ("windowSize", windowSizes[(size_t) sizeIndex].key);
        settings->saveIfNeeded();
    }
    applyWindowSize();
}

juce::String Editor::noteName (int pad)
{
    // Built once, on the first call, and shared by later calls. Pad 15 is note 51, "D#2"; a pad
    // outside the table is worked out directly below.
    static const auto names = []
    {
        std::array<juce::String, numPads> table;
        for (int p = 0; p < numPads; ++p)
            table[(size_t) p] = juce::MidiMessage::getMidiNoteName (p + 36, true, true, 3);
        return table;
    }();
    return pad >= 0 && pad < numPads ? names[(size_t) pad] : juce::MidiMessage::getMidiNoteName (pad + 36, true, true, 3);
}

juce::String Editor::emptyPadCategory (int pad)
{
    // In the first bank the column decides: 0 is kicks, 1 snares, 2 and 3 hi-hats. In the second
    // the row does: pad 18 (18 % 16 = 2) is in the lower two rows, percussion, and pad 27 (11) in
    // the upper two, foley.
    if (pad < 16)
        return pad % 4 == 0 ? "Kicks" : pad % 4 == 1 ? "Snares" : "HiHats";
    return pad % 16 < 8 ? "Percussion" : "Foley";
}
}
