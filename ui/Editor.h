#pragma once

#include "core/Sample.h"
#include "core/SettingsFile.h"
#include "kit/KitLoader.h"
#include "kit/KitModel.h"
#include "library/Pack.h"
#include "library/PackDiscovery.h"
#include "ui/PackShelf.h"
#include "ui/PadView.h"
#include "ui/ScreenView.h"
#include "ui/WindowServices.h"
#include "ui/skins/PackSkins.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui
{
// The instrument's window. Everything it shows lies on one canvas of 580 x 360 units that is
// scaled as a whole to the window size; all drawing goes through the current pack's skin.
// Menus, dialogs, folder choosers and links go through windowServices().
class Editor : public juce::AudioProcessorEditor, public juce::ChangeListener, public juce::Timer
{
public:
    // The processor's pack management, reached without knowing the processor's class. An
    // unset member turns off what needs it.
    struct Engine
    {
        std::function<bool()> isPlaying;
        std::function<bool (const juce::File&)> useVol8Folder;
        std::function<std::vector<library::PackChoice>()> packChoices;
        std::function<bool (const juce::String&)> selectPack;
        std::function<bool()> locatePacks;
        std::function<juce::StringArray (const juce::File&)> addPacksFolder;
    };

    struct WindowSize
    {
        const char* key;   // stored in "Settings.xml", shown in the size menu
        const char* label; // on the size button
        float scale;
    };
    static const std::array<WindowSize, 3> windowSizes;

    // Canvas rectangles, in canvas units.
    static constexpr int canvasWidth = 580, canvasHeight = 360;
    static const juce::Rectangle<int> padPanelArea, kitPanelArea, padsPanelArea, padGridArea, ledArea, screenArea;
    // The canvas strip above the PADS panel, where its title may reach.
    static juce::Rectangle<int> aboveShelf() { return { padsPanelArea.getX() - 8, 0, padsPanelArea.getWidth() + 16, padsPanelArea.getY() }; }

    // The surface everything is drawn on; reads what it draws from the editor.
    class Canvas : public juce::Component
    {
    public:
        explicit Canvas (Editor& e) : owner (e) { setInterceptsMouseClicks (false, true); }
        void paint (juce::Graphics&) override;

    private:
        Editor& owner;
    };

    Editor (juce::AudioProcessor&, juce::AudioProcessorValueTreeState&, const library::Pack&, kit::KitModel&,
            const kit::KitLoader&, PadActivity&, Engine);
    ~Editor() override;

    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;
    // The host's display scale (a Linux plug-in's displays all report 1).
    void setScaleFactor (float newScale) override;

    void layoutControls();
    float scaleForSize (int sizeIndex);
    // The display's own scale the canvas is drawn at, the host's in a plug-in; 1 when unknown.
    float displayScale();
    void applyWindowSize();
    void setWindowSize (int sizeIndex);

    // Refresh and selection.
    void selectPad (int pad);
    void selectBank (int bank);
    void syncLevelSlider();
    void refresh();
    void onPadLight (int pad, Light light);
    void toggleParameter (const juce::String& parameterId);

    // Sound menu.
    void showSoundMenu (int pad, juce::Component& target);
    void onSoundChosen (int id, int pad, const juce::StringArray& keys);

    // Preset menu and dialogs.
    void showPresetMenu();
    void onPresetMenuResult (int id, const juce::Array<juce::File>& files);
    void askForPresetName();
    void savePreset (const juce::String& name, bool replace);

    // Folder choosers, the pack shelf and pack messages.
    void chooseVol8Folder();
    void onVol8FolderChosen (const juce::File& folder);
    void choosePacksFolder();
    void onPacksFolderChosen (const juce::File& folder);
    void showPackNotFound (const juce::String& packId);
    void togglePackShelf();
    void hidePackShelf();
    // Gives the shelf a card for each pack choice, the pack that plays now marked playing.
    void fillPackShelf();
    void onPackPicked (const PackCardLook& card);
    void locateAfterOpening();

    // Soft Mode and window-size menus.
    void showSoftMenu();
    void onSoftModeChosen (int id);
    void showSizeMenu();
    void onSizeChosen (int id);

    // The note name of a pad: note pad + 36, sharps, middle C in octave 3 ("C1" for pad 0).
    static juce::String noteName (int pad);
    // The pad panel's title, such as "PAD 01   KICK   C1", for a pad and its sound key.
    static juce::String padPanelTitle (int pad, const juce::String& soundKey);
    // The category the pad panel names for a pad without a sound.
    static juce::String emptyPadCategory (int pad);

protected:
    juce::AudioProcessorValueTreeState& parameters;
    const library::Pack& pack;
    kit::KitModel& kitModel;
    const kit::KitLoader& loader;
    PadActivity& activity;
    Engine engine;
    std::unique_ptr<PackSkins> skins;
    Canvas canvas;
    ScreenView screen;
    std::array<std::unique_ptr<PadView>, numPads> pads;
    juce::TextButton soundButton { "SOUND..." };
    juce::TextButton shufflePadButton { "SHUFFLE PAD" };
    juce::TextButton presetsButton;
    juce::TextButton shuffleKitButton { "SHUFFLE KIT" };
    juce::TextButton softButton { "SOFT" };
    juce::TextButton undoButton { "UNDO" };
    juce::TextButton redoButton { "REDO" };
    juce::TextButton bankAButton { "A" };
    juce::TextButton bankBButton { "B" };
    juce::TextButton sizeButton;
    juce::TextButton findVol8Button { "FIND VOL. 8 FOLDER" };
    juce::TextButton packsButton { "PACKS" };
    PackShelf shelf;
    std::map<juce::String, juce::String> packLinks;
    std::unique_ptr<FolderChooser> folderChooser;
    juce::Slider levelSlider;
    juce::Slider driveSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> levelAttachment;
    juce::AudioProcessorValueTreeState::SliderAttachment driveAttachment;
    std::array<int, numPads> lastHits {};
    std::array<double, numPads> lastHitTimes {};
    int selectedPad = 0;
    int bank = 0;
    int hoveredPad = -1;
    int sizeIndex = 0;
    float scale = 1.5f;
    int tick = 0;
    bool searching = false;
    juce::String levelText, driveText;
    juce::File presetsFolder;
    std::unique_ptr<juce::AlertWindow> nameDialog;
    std::unique_ptr<settings::SettingsFile> settings;
    juce::TooltipWindow tooltipWindow;
    std::function<double()> clock;
    float hostScale = 0.0f; // 0 until a host passes its scale
    float pixelScale = 0.0f; // device pixels per canvas unit at the window size last applied

    // The delayed Vol. 8 search. Owned by the editor rather than left with the message loop, so
    // an editor closed (or a host quit) before it runs leaves nothing pending.
    struct DelayedCall : juce::Timer
    {
        std::function<void()> call;
        void timerCallback() override { stopTimer(); if (call) call(); }
    };
    DelayedCall delayedSearch;

private:
    // The parameters a refresh reads, looked up once: the refresh runs every 33 ms.
    struct PadParameters
    {
        std::atomic<float>* mute = nullptr;
        std::atomic<float>* solo = nullptr;
        juce::RangedAudioParameter* level = nullptr;
    };
    std::array<PadParameters, numPads> padParameters {};
    std::atomic<float>* softLevel = nullptr;
    std::atomic<float>* clipDrive = nullptr;
    juce::RangedAudioParameter* driveParameter = nullptr;

    void wireControls();
    void buildPadLook (int pad, const kit::Kit& kit, bool anySolo, double now, PadLook& look) const;
    ScreenLook buildScreenLook (int shownPad, double now) const;
    static bool isOn (const std::atomic<float>* value) noexcept { return value != nullptr && value->load() > 0.5f; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

// "Settings.xml" in the data folder; an empty file when the data folder is unknown.
juce::File settingsFileIn (const juce::File& dataFolder);
// The editor's settings file, or nothing when there is no file to keep it in.
std::unique_ptr<settings::SettingsFile> openSettings (const juce::File& file);
}
