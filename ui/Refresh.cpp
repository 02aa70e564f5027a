/*
 * Turns the editor's state into what is on show: refresh() builds a look for each pad and one for
 * the screen, hands them to the views and sets the button texts. timerCallback() drives it, first
 * comparing hit counters with those last seen, so lit pads and play positions run from the time a
 * hit was noticed. Changes of pad, bank or pack also end in refresh(), without waiting for the
 * next tick. All of these share selectedPad, bank, hoveredPad and lastHitTimes.
 */
#include "ui/Editor.h"

#include "core/Parameters.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// Measured against clock(): a hit noticed at 1000 keeps its pad lit until just before 1120.
constexpr double litMilliseconds = 120.0;

juce::String twoDigits (int n)
{
    return juce::String (n).paddedLeft ('0', 2);
}
}

// refresh() passes the same look for pad after pad, so a field left unset here would show the
// previous pad's value.
void Editor::buildPadLook (int p, const kit::Kit& kit, bool anySolo, double now, PadLook& look) const
{
    // Numbers restart in each bank: p = 17 gives 17 % 16 + 1 = 2.
    look.number = p % 16 + 1;
    look.noteName = noteName (p);
    look.selected = p == selectedPad;
    look.lit = now - lastHitTimes[(size_t) p] < litMilliseconds;
    look.hovered = p == hoveredPad;
    look.locked = kit.locked[(size_t) p];
    look.muted = isOn (padParameters[(size_t) p].mute);
    look.soloed = isOn (padParameters[(size_t) p].solo);
    // Mute wins over solo: a pad with both on still counts as silenced.
    look.silenced = look.muted || (anySolo && ! look.soloed);
    look.empty = kit.sounds[(size_t) p].isEmpty() || loader.isFileMissing (p);
    if (look.empty)
        look.waveform.clear();
    else
        look.waveform = loader.getPadWaveform (p).peaks;
}

ScreenLook Editor::buildScreenLook (int s, double now) const
{
    ScreenLook look;

    if (pack.isEmpty())
    {
        if (searching)
            look.lines = { "LOOKING FOR YOUR", "NORVIK - DRUM KIT VOL. 8", "FOLDER..." };
        else
            look.lines = { "VOL.8 SOUNDS NOT FOUND", "SHOW THE RACK WHERE YOUR", "NORVIK - DRUM KIT VOL. 8", "FOLDER IS:" };
        return look;
    }

    const auto kit = kitModel.currentKit();
    const auto missing = loader.isFileMissing (s);
    look.name = missing ? juce::String() : library::soundName (kit.sounds[(size_t) s]);

    // refresh() picks s by this same condition, so s is the hovered pad here; s = 17 gives
    // "PREVIEW 02" and its note name.
    if (hoveredPad >= 0 && hoveredPad != selectedPad)
        look.message = "PREVIEW " + twoDigits (s % 16 + 1) + " " + noteName (s);

    // A local copy, so its peaks can be moved out; the seconds read afterwards are untouched by
    // that move.
    auto waveform = loader.getPadWaveform (s);
    look.waveform = std::move (waveform.peaks);
    const auto length = waveform.seconds * 1000.0;
    const auto elapsed = now - lastHitTimes[(size_t) s];
    // A 2-second sound hit 500 ms ago stands at 500 / 2000 = 0.25. A length of zero never reaches
    // the division, and a finished sound leaves the position at its default.
    if (waveform.seconds > 0.0 && elapsed >= 0.0 && elapsed < length)
        look.position = (float) (elapsed / length);

    look.locked = kit.locked[(size_t) s];
    look.muted = isOn (padParameters[(size_t) s].mute);
    look.soloed = isOn (padParameters[(size_t) s].solo);
    look.fileMissing = missing;
    return look;
}

void Editor::refresh()
{
    const auto kit = kitModel.currentKit();
    const auto now = clock();

    // Covers both banks: a solo in the hidden bank also silences the pads in view.
    auto anySolo = false;
    for (int p = 0; p < numPads && ! anySolo; ++p)
        anySolo = isOn (padParameters[(size_t) p].solo);

    PadLook look;
    for (int p = 0; p < numPads; ++p)
    {
        buildPadLook (p, kit, anySolo, now, look);
        pads[(size_t) p]->setLook (look);
    }

    findVol8Button.setVisible (pack.isEmpty() && ! searching);

    const auto shown = hoveredPad >= 0 && hoveredPad != selectedPad ? hoveredPad : selectedPad;
    screen.setLook (buildScreenLook (shown, now));

    // Rounded before it is judged: 0.4 reads as plain SOFT and off, 0.6 as SOFT 1 and on.
    const auto soft = softLevel != nullptr ? (int) std::lround (softLevel->load()) : 0;
    softButton.setButtonText (soft < 1 ? juce::String ("SOFT") : "SOFT " + juce::String (soft));
    softButton.setToggleState (soft > 0, juce::dontSendNotification);

    const auto preset = kitModel.presetName();
    presetsButton.setButtonText (preset.isEmpty() ? juce::String ("PRESET...") : preset.toUpperCase());

    undoButton.setEnabled (kitModel.canUndo());
    redoButton.setEnabled (kitModel.canRedo());

    juce::String level, drive = "OFF";
    if (auto* levelParam = padParameters[(size_t) selectedPad].level)
        level = levelParam->getCurrentValueAsText().toUpperCase();
    if (clipDrive != nullptr && clipDrive->load() > 0.0f && driveParameter != nullptr)
        drive = driveParameter->getCurrentValueAsText().toUpperCase();

    // This runs on every tick, so the panels are repainted only when one of the two texts has
    // changed.
    if (level != levelText || drive != driveText)
    {
        levelText = level;
        driveText = drive;
        canvas.repaint (padPanelArea.getUnion (kitPanelArea).withTrimmedTop (110));
    }
}

void Editor::timerCallback()
{
    const auto now = clock();

    // When several pads were hit since the last tick, the highest-numbered one ends up here.
    int played = -1;
    for (int p = 0; p < numPads; ++p)
    {
        // Any difference counts as one hit, however many came between two ticks.
        const auto hits = activity.hits[(size_t) p].load();
        if (hits != lastHits[(size_t) p])
        {
            lastHits[(size_t) p] = hits;
            lastHitTimes[(size_t) p] = now;
            played = p;
        }
    }

    // A knob being dragged keeps the pad it is bound to.
    auto knobHeld = [] (const juce::Slider& knob) { return knob.isMouseButtonDown() || knob.getThumbBeingDragged() >= 0; };
    const auto held = knobHeld (levelSlider) || knobHeld (driveSlider);
    const auto hostPlaying = engine.isPlaying && engine.isPlaying();

    // The selection follows played pads only while the host is stopped; otherwise a running
    // pattern would keep moving it.
    if (played >= 0 && played != selectedPad && ! held && ! hostPlaying)
    {
        // selectBank() first lands on the same position in the other bank: from pad 3, a hit on 21
        // selects 19, then selectPad() moves on to 21.
        if (played / 16 != bank)
            selectBank (played / 16);
        selectPad (played);
    }

    refresh();

    if (++tick >= 30)
    {
        tick = 0;
        if (scaleForSize (sizeIndex) != scale || scale * displayScale() != pixelScale)
            applyWindowSize();
    }

    const juce::Rectangle<int> otherLed (bankAButton.getX() - 12, ledArea.getY(), ledArea.getWidth(), ledArea.getHeight());
    canvas.repaint (ledArea.getUnion (otherLed).expanded (1));
}

void Editor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (skins->selectPack (pack.id()) && &skins->getLookAndFeel() != &getLookAndFeel())
        setLookAndFeel (&skins->getLookAndFeel());

    // A pack switched while the shelf is open (by a preset, the host, a folder) leaves its
    // cards naming the pack that played before.
    if (shelf.isVisible())
    {
        const auto currentId = pack.id();
        const auto currentHasSounds = ! pack.isEmpty();
        const auto& cards = shelf.getCards();
        if (std::any_of (cards.begin(), cards.end(), [&] (const PackCardLook& card)
                         { return card.playing != (card.id == currentId && currentHasSounds); }))
        {
            // Read before the cards are refilled, so the user's place in the shelf can be
            // restored.
            const auto scrolled = shelf.scrollOffset();
            fillPackShelf();
            shelf.scrollTo (scrolled);
        }
    }

    refresh();
    canvas.repaint();
}

// p must be a valid pad index: refresh() uses it on the arrays unchecked.
void Editor::selectPad (int p)
{
    if (p == selectedPad)
        return;

    selectedPad = p;
    syncLevelSlider();
    refresh();
    canvas.repaint (padPanelArea.expanded (12));
}

void Editor::selectBank (int b)
{
    bank = juce::jlimit (0, 1, b);

    for (int p = 0; p < numPads; ++p)
        pads[(size_t) p]->setVisible (p / 16 == bank);

    bankAButton.setToggleState (bank == 0, juce::dontSendNotification);
    bankBButton.setToggleState (bank == 1, juce::dontSendNotification);
    // The hovered pad may just have been hidden, and its preview would stay on the screen.
    hoveredPad = -1;
    // Keeps the position within the bank: pad 5 becomes 5 % 16 + 16 = 21 in the second one.
    selectPad (selectedPad % 16 + 16 * bank);
    // Needed even after selectPad(), which returns early when the selected pad stays the same.
    refresh();
    canvas.repaint();
}

void Editor::syncLevelSlider()
{
    // The old attachment must go first: with both alive, the new pad's level set on the slider
    // would be written to the old pad's parameter.
    levelAttachment.reset();
    levelAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        parameters, params::padLevelId (selectedPad), levelSlider);
}

// The lock belongs to the kit, so it goes through the model, while mute and solo are parameters
// the host sees too.
void Editor::onPadLight (int pad, Light light)
{
    switch (light)
    {
        case Light::lock:
            if (pad >= 0 && pad < numPads)
                kitModel.setLocked (pad, ! kitModel.currentKit().locked[(size_t) pad]);
            break;
        case Light::mute: toggleParameter (params::padMuteId (pad)); break;
        case Light::solo: toggleParameter (params::padSoloId (pad)); break;
    }
}

void Editor::toggleParameter (const juce::String& parameterId)
{
    auto* parameter = parameters.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    // The gesture brackets the change so that the host takes it as one user edit; values are
    // normalised, with on above 0.5.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
    parameter->endChangeGesture();
    refresh();
}
}
