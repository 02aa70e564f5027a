/*
 * Runs a plug-in editor without a window, for tests that check what it draws and how it reacts.
 * EditorRig builds a processor on a demo pack or on none, then opens an editor wired to it through
 * engineFor and a clock the test sets. Time moves only through tickAt or a direct change of now,
 * and waiting for sounds is done by polling the loader. RecordingSkin turns drawing calls into
 * lines of text, which callsNamed picks out by their first word.
 */
#include "support/EditorSupport.h"

#include "core/DataFolder.h"
#include "support/DemoPack.h"

namespace test
{
namespace
{
juce::String text (juce::Rectangle<int> r)
{
    return juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth()) + " "
         + juce::String (r.getHeight());
}
}

juce::StringArray RecordingSkin::callsNamed (const juce::String& name) const
{
    juce::StringArray found;
    // The whole first word is compared, so asking for "drawPad" does not also return "drawPadX"
    // lines or the like.
    for (auto& call : calls)
        if (call.upToFirstOccurrenceOf (" ", false, false) == name)
            found.add (call);
    return found;
}

void RecordingSkin::drawBackground (juce::Graphics&, juce::Rectangle<int> area) { calls.add ("drawBackground " + text (area)); }
void RecordingSkin::drawLogo (juce::Graphics&, juce::Rectangle<int> box) { calls.add ("drawLogo " + text (box)); }

void RecordingSkin::drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle)
{
    // Free text is set between bars, so that spaces in it, or an empty string, can be told from
    // the fields around it.
    calls.add ("drawTitle " + juce::String (at.x) + " " + juce::String (at.y) + " |" + subtitle + "|");
}

juce::Rectangle<int> RecordingSkin::drawPanel (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title,
                                               bool emphasised)
{
    calls.add ("drawPanel " + text (area) + " |" + title + "| " + (emphasised ? "1" : "0"));
    // The area comes back unchanged, so a recorded panel takes no room for a frame or title.
    return area;
}

void RecordingSkin::drawScreen (juce::Graphics&, juce::Rectangle<int> area, const ui::ScreenLook& look)
{
    calls.add ("drawScreen " + text (area) + " |" + look.name + "|");
}

void RecordingSkin::drawPad (juce::Graphics&, juce::Rectangle<int> area, const ui::PadLook& look)
{
    calls.add ("drawPad " + text (area) + " " + juce::String (look.number));
}

juce::Rectangle<int> RecordingSkin::lightBounds (juce::Rectangle<int> area, ui::Light light) const
{
    const auto index = (int) light;
    // Counts back from the right edge, for light values 0 to 2. With a right edge of 100 and the
    // default sizes, x is 64, 76 and 88, so the last light ends 4 pixels before the edge.
    const auto x = area.getRight() - 4 - (3 - index) * lightSize - (2 - index) * lightGap;
    return { x, area.getY() + 4, lightSize, lightSize };
}

juce::Rectangle<int> RecordingSkin::screenLightBounds (juce::Rectangle<int> area, ui::Light light) { return lightBounds (area, light); }
juce::Rectangle<int> RecordingSkin::padLightBounds (juce::Rectangle<int> area, ui::Light light) { return lightBounds (area, light); }

void RecordingSkin::drawLabel (juce::Graphics&, const juce::String& label, juce::Rectangle<int> area,
                               juce::Justification justification, bool secondary, bool onEmphasis)
{
    calls.add ("drawLabel |" + label + "| " + text (area) + " " + juce::String (justification.getFlags()) + " "
               + (secondary ? "1" : "0") + " " + (onEmphasis ? "1" : "0"));
}

void RecordingSkin::drawPackCard (juce::Graphics&, juce::Rectangle<int> area, const ui::PackCardLook& card)
{
    calls.add ("drawPackCard " + text (area) + " " + card.id);
}

void RecordingSkin::drawOverlay (juce::Graphics&, juce::Rectangle<int> area) { calls.add ("drawOverlay " + text (area)); }

void RecordingSkin::drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit)
{
    calls.add ("drawActivityLed " + text (area) + " " + (lit ? "1" : "0"));
}

RepaintProbe& RepaintProbe::attach (juce::Component& component)
{
    auto* probe = new RepaintProbe (component);
    component.setCachedComponentImage (probe);
    probe->clear(); // installing it repaints
    return *probe;
}

RecordingSkin& EditorAccess::recordDrawing()
{
    auto recorder = std::make_unique<RecordingSkin>();
    // The reference is taken before the move, which leaves recorder empty; from then on the skin
    // belongs to skins.
    auto& result = *recorder;
    const auto id = pack.id() + "-recorded";
    skins->add (id, std::move (recorder));
    skins->selectPack (id);
    return result;
}

ui::Editor::Engine engineFor (PluginProcessor& p)
{
    // The functions hold the processor by reference, so it must outlive every editor or copy of
    // the engine that may still call them.
    ui::Editor::Engine engine;
    engine.isPlaying = [&p] { return p.isHostPlaying(); };
    engine.useVol8Folder = [&p] (const juce::File& folder) { return p.useVol8Folder (folder); };
    engine.packChoices = [&p] { return p.packChoices(); };
    engine.selectPack = [&p] (const juce::String& id) { return p.selectPack (id); };
    engine.locatePacks = [&p] { return p.locatePacks(); };
    engine.addPacksFolder = [&p] (const juce::File& folder) { return p.addPacksFolder (folder); };
    return engine;
}

EditorRig::EditorRig (Packs packs)
{
    // Removed before the processor is built, so that it cannot start from settings or a pack
    // choice left by an earlier test.
    userDataFolder().getChildFile ("Settings.xml").deleteFile();
    userDataFolder().getChildFile ("Pack.xml").deleteFile();
    const auto folder = packs == Packs::demo ? writeDemoPack (shell.music()) : juce::File();
    processor = std::make_unique<PluginProcessor> (folder);
}

EditorRig::~EditorRig()
{
    // The editor goes first because it refers to the processor and its parts. The files are
    // deleted once both are gone, which also clears anything written while they shut down.
    editor.reset();
    processor.reset();
    userDataFolder().getChildFile ("Settings.xml").deleteFile();
    userDataFolder().getChildFile ("Pack.xml").deleteFile();
}

EditorAccess& EditorRig::open (std::optional<ui::Editor::Engine> engine)
{
    // The old editor is destroyed before the new one is built, so the two are never attached to
    // the processor at once.
    editor.reset();
    auto& p = *processor;
    editor = std::make_unique<EditorAccess> (p, p.getParameterTree(), p.getPack(), p.getKitModel(), p.getLoader(),
                                             p.getPadActivity(), engine.has_value() ? *engine : engineFor (p));
    // Set after construction, so the editor's constructor does not yet see the test's time.
    editor->clock = [this] { return now; };
    return *editor;
}

void EditorRig::tickAt (double ms)
{
    // The time is set before the callback, which is called directly and so needs no running timer.
    // An editor must be open.
    now = ms;
    editor->timerCallback();
}

bool EditorRig::waitForLoader (int timeoutMs)
{
    // Prepares for 48000 Hz and blocks of 256 samples, then asks the loader about every 5 ms and
    // returns at the first yes. A timeout of 0 returns false without asking.
    processor->prepareToPlay (48000.0, 256);
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (juce::Time::getMillisecondCounter() < end)
    {
        if (processor->getLoader().isUpToDate())
            return true;
        juce::Thread::sleep (5);
    }
    return false;
}

bool EditorRig::usePackWithId (const juce::String& id)
{
    // A pack that could not be written arrives here as an empty File, and the processor's answer
    // to it decides the result.
    if (! processor->switchToPack (writePackWithId (shell.music(), id)))
        return false;
    // Delivered by hand, so the listeners have heard of the change on return without a message
    // loop having to run.
    deliverBroadcasts();
    return true;
}

void EditorRig::setValue (const juce::String& id, float normalised)
{
    // The id must name an existing parameter, and the value is on the 0 to 1 scale, not in the
    // parameter's own units; rawValue reads the latter.
    auto* parameter = processor->getParameterTree().getParameter (id);
    parameter->setValueNotifyingHost (normalised);
}
}
