#pragma once

#include "core/PluginProcessor.h"
#include "support/ShellSandbox.h"
#include "ui/Editor.h"
#include "ui/WindowServices.h"

#include <memory>
#include <optional>
#include <vector>

// Headless editor testing: window services that record what would have opened, a skin that
// records every drawing call, a probe that counts repaints, and an editor whose members the
// tests can reach.
namespace test
{
class FakeWindowServices : public ui::WindowServices
{
public:
    struct Menu
    {
        juce::PopupMenu menu;
        juce::Component* target = nullptr;
        std::function<void (int)> onResult;
    };
    struct MessageBox
    {
        juce::MessageBoxOptions options;
        std::function<void (int)> onResult;
    };
    struct Dialog
    {
        juce::AlertWindow* dialog = nullptr;
        std::function<void (int)> onResult;
    };
    struct Chooser
    {
        ui::FolderRequest request;
        std::function<void (const juce::File&)> onResult;
    };
    struct Browser
    {
        ui::FolderBrowser* browser = nullptr;
        ui::FolderRequest request;
    };

    void showMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                   std::function<void (int)> onResult) override
    {
        menus.push_back ({ std::move (menu), options.getTargetComponent(), std::move (onResult) });
    }
    void dismissMenus() override { ++dismissals; }
    void showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult) override
    {
        messageBoxes.push_back ({ options, std::move (onResult) });
    }
    void showDialog (juce::AlertWindow& dialog, std::function<void (int)> onResult) override
    {
        dialogs.push_back ({ &dialog, std::move (onResult) });
    }
    void chooseFolder (std::unique_ptr<ui::FolderChooser>&, const ui::FolderRequest& request,
                       std::function<void (const juce::File&)> onResult) override
    {
        choosers.push_back ({ request, std::move (onResult) });
    }
    void showFolderBrowser (ui::FolderBrowser& browser, const ui::FolderRequest& request) override
    {
        browsers.push_back ({ &browser, request });
    }
    void openLink (const juce::URL& link) override { links.push_back (link.toString (false)); }
    void revealFolder (const juce::File& folder) override { revealed.push_back (folder); }
    std::optional<ui::DisplayInfo> displayFor (const juce::Component&) override { return display; }

    std::vector<Menu> menus;
    std::vector<MessageBox> messageBoxes;
    std::vector<Dialog> dialogs;
    std::vector<Chooser> choosers;
    std::vector<Browser> browsers;
    std::vector<juce::String> links;
    std::vector<juce::File> revealed;
    int dismissals = 0;
    std::optional<ui::DisplayInfo> display; // none: no display, as on a machine without one
};

// A skin that draws nothing and writes down every call, one line each, such as
// "drawPanel 18 72 216 176 |PAD 01   KICK   C1| 0". Lights sit in a row at the top right of
// the area given, each lightSize square with lightGap between them.
class RecordingSkin : public ui::Skin
{
public:
    int lightSize = 8;
    int lightGap = 4;
    juce::StringArray calls;

    juce::StringArray callsNamed (const juce::String& name) const;

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }
    void drawBackground (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawLogo (juce::Graphics&, juce::Rectangle<int> box) override;
    void drawTitle (juce::Graphics&, juce::Point<int> at, const juce::String& subtitle) override;
    juce::Rectangle<int> drawPanel (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title,
                                    bool emphasised) override;
    void drawScreen (juce::Graphics&, juce::Rectangle<int> area, const ui::ScreenLook&) override;
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> screenArea, ui::Light) override;
    void drawPad (juce::Graphics&, juce::Rectangle<int> area, const ui::PadLook&) override;
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> padArea, ui::Light) override;
    void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area, juce::Justification,
                    bool secondary, bool onEmphasis) override;
    void drawPackCard (juce::Graphics&, juce::Rectangle<int> area, const ui::PackCardLook&) override;
    void drawOverlay (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawActivityLed (juce::Graphics&, juce::Rectangle<int> area, bool lit) override;

    juce::Rectangle<int> lightBounds (juce::Rectangle<int> area, ui::Light) const;

private:
    juce::LookAndFeel_V4 lookAndFeel;
};

// Counts the repaints a component asks for (installed as its cached image, which the
// component owns; the probe lives as long as the component or until replaced). Painting
// goes on as without it.
class RepaintProbe : public juce::CachedComponentImage
{
public:
    explicit RepaintProbe (juce::Component& c) : owner (c) {}
    static RepaintProbe& attach (juce::Component&);

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override { ++whole; return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
    void releaseResources() override {}

    void clear() { whole = 0; areas.clear(); }
    int total() const { return whole + areas.size(); }

    juce::Component& owner;
    int whole = 0;
    juce::Array<juce::Rectangle<int>> areas;
};

// The editor with its members in reach of the tests.
struct EditorAccess : ui::Editor
{
    using Editor::Editor;
    using Editor::skins; using Editor::canvas; using Editor::screen; using Editor::pads;
    using Editor::soundButton; using Editor::shufflePadButton; using Editor::presetsButton;
    using Editor::shuffleKitButton; using Editor::softButton; using Editor::undoButton; using Editor::redoButton;
    using Editor::bankAButton; using Editor::bankBButton; using Editor::sizeButton; using Editor::findVol8Button;
    using Editor::packsButton; using Editor::shelf; using Editor::packLinks; using Editor::folderChooser;
    using Editor::levelSlider; using Editor::driveSlider; using Editor::levelAttachment;
    using Editor::lastHits; using Editor::lastHitTimes; using Editor::selectedPad; using Editor::bank;
    using Editor::hoveredPad; using Editor::sizeIndex; using Editor::scale; using Editor::tick;
    using Editor::searching; using Editor::levelText; using Editor::driveText; using Editor::presetsFolder;
    using Editor::nameDialog; using Editor::settings; using Editor::clock; using Editor::engine; using Editor::delayedSearch;

    // Puts a recording skin in for the current pack and makes it current.
    RecordingSkin& recordDrawing();
};

// The Engine a plug-in builds, with every member set and calling the processor.
ui::Editor::Engine engineFor (PluginProcessor&);

// A processor on a pack of its own (the demo Vol. 8 pack, or none), an editor on it and
// recording window services; the clock is the test's (now, in milliseconds).
class EditorRig
{
public:
    enum class Packs { demo, none };

    explicit EditorRig (Packs packs = Packs::demo);
    ~EditorRig();

    // A new editor; the engine is the plug-in's unless one is given.
    EditorAccess& open (std::optional<ui::Editor::Engine> engine = std::nullopt);
    void close() { editor.reset(); }

    // Plays the pad as the audio thread would count it.
    void hit (int pad) { processor->getPadActivity().hits[(size_t) pad].fetch_add (1); }
    // Runs one timer tick at the given time.
    void tickAt (double ms);
    // Delivers the kit model's pending broadcasts now.
    void deliverBroadcasts() { processor->getKitModel().dispatchPendingMessages(); }
    // Waits until the loader has the current kit's sounds ready.
    bool waitForLoader (int timeoutMs = 10000);
    // Writes a pack of that id (see writePackWithId), once for each id, makes it the current
    // pack and delivers the change to the editor; false when the processor refuses it.
    bool usePackWithId (const juce::String& id);

    float rawValue (const juce::String& id) { return processor->getParameterTree().getRawParameterValue (id)->load(); }
    void setValue (const juce::String& id, float normalised);

    ScopedShellFolders shell;
    FakeWindowServices services;
    ui::ScopedWindowServices scopedServices { services };
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<EditorAccess> editor;
    double now = 1.0e6;
};
}
