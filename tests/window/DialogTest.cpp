#include "ProgramRun.h"
#include "kit/Presets.h"
#include "support/EditorSupport.h"
#include "support/MessagePump.h"
#include "ui/MenuBuilders.h"
#include "ui/WindowServices.h"

#include <gtest/gtest.h>

namespace
{
// Searches the top-level components on the desktop and returns the first alert that is showing, or
// null. The caller doesn't own it, and the pointer is good only while the window exists.
juce::AlertWindow* shownAlert()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); alert != nullptr && alert->isShowing())
            return alert;

    return nullptr;
}

// An editor on the demo pack and an empty presets folder.
struct NameDialog : testing::Test
{
    // Declaration order matters: editor and model are references obtained from the rig, so it must
    // be constructed first.
    test::EditorRig rig;
    test::EditorAccess& editor = rig.open();
    kit::KitModel& model = rig.processor->getKitModel();

    NameDialog() { kit::presetsFolder().deleteRecursively(); }
    ~NameDialog() override
    {
        // The editor closes before its folder is deleted. A test may have closed the rig already,
        // so this can be the second call.
        rig.close();
        kit::presetsFolder().deleteRecursively();
    }

    juce::File presetFile (const juce::String& name) const { return kit::presetFileFor (kit::presetsFolder(), name); }

    // Opens the dialog and answers it with that text and result, as its buttons would.
    void answer (const juce::String& text, int result)
    {
        // The callback receives only a number, so the text must be in the field before it runs.
        // Result 1 stands for Save and 0 for dismissing. The record is copied out of the list, and
        // a failed assertion leaves only this helper, not the calling test.
        editor.askForPresetName();
        ASSERT_FALSE (rig.services.dialogs.empty());
        auto [dialog, onResult] = rig.services.dialogs.back();
        dialog->getTextEditor ("name")->setText (text);
        onResult (result);
        rig.deliverBroadcasts();
    }
};
}

TEST (WindowSmoke, AMessageBoxShowsAsAWindowAndItsButtonClosesIt)
{
    std::optional<int> result;
    ui::juceWindowServices().showMessageBox (ui::okBoxOptions (ui::packNotFoundMessage ("vol5"), nullptr),
                                             [&] (int r) { result = r; });

    juce::AlertWindow* alert = nullptr;
    // The box appears only once messages are handled, so the condition both looks for the alert
    // and stores it for the checks below.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return (alert = shownAlert()) != nullptr; }));
    EXPECT_EQ (alert->getName(), "Pack not found");
    EXPECT_NE (alert->getPeer(), nullptr);

    alert->triggerButtonClick ("OK");
    // The click is answered through the message loop too. The window may outlast the callback, so
    // its disappearance is awaited separately.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return result.has_value(); }));
    EXPECT_EQ (*result, 0);
    EXPECT_TRUE (test::pumpMessagesUntil ([] { return shownAlert() == nullptr; }));
}

TEST_F (NameDialog, TheRealDialogTakesATypedNameAndSaves)
{
    const ui::ScopedWindowServices real (ui::juceWindowServices());
    model.setPresetName ("Boom");

    editor.askForPresetName();
    ASSERT_NE (editor.nameDialog, nullptr);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return editor.nameDialog->isShowing(); }));
    EXPECT_EQ (editor.nameDialog->getName(), "Save Preset");
    auto* field = editor.nameDialog->getTextEditor ("name");
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "Boom");

    // With no window manager nobody gives the dialog the input focus, so the test does, as a
    // window manager would; inside the dialog the keyboard must then go to the name, all of it
    // selected, so that typing replaces it.
    const auto window = juce::String ((juce::uint64) (juce::pointer_sized_uint) editor.nameDialog->getWindowHandle());
    juce::ChildProcess focusing;
    ASSERT_TRUE (focusing.start (juce::StringArray { "xdotool", "windowfocus", "--sync", window }));
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return ! focusing.isRunning() && editor.nameDialog->getPeer()->isFocused(); }));
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return field->hasKeyboardFocus (true); }))
        << "the keyboard is on " << (juce::Component::getCurrentlyFocusedComponent() != nullptr
                                         ? juce::Component::getCurrentlyFocusedComponent()->getName() : juce::String ("nothing"));
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 4));

    juce::ChildProcess typing;
    ASSERT_TRUE (typing.start (juce::StringArray { "xdotool", "type", "--delay", "20", "Night Drive" }));
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return ! typing.isRunning() && field->getText() == "Night Drive"; }))
        << field->getText();

    // Return is the Save button's key.
    juce::ChildProcess pressing;
    ASSERT_TRUE (pressing.start (juce::StringArray { "xdotool", "key", "Return" }));
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return editor.nameDialog == nullptr; }));
    EXPECT_TRUE (presetFile ("Night Drive").existsAsFile());
    EXPECT_FALSE (presetFile ("Boom").existsAsFile());
    EXPECT_EQ (model.presetName(), "Night Drive");
}

TEST_F (NameDialog, StartsWithTheKitsNameUnlessItIsTheDefaultKit)
{
    // Only the exact spelling "Default Kit" gives an empty field; "default kit" counts as a name
    // of its own. The dialogs are left unanswered, so back() picks the newest.
    for (const auto& [name, shown] : { std::pair<juce::String, juce::String> { "Default Kit", "" }, { "Boom", "Boom" },
                                       { "default kit", "default kit" } })
    {
        model.setPresetName (name);
        editor.askForPresetName();
        EXPECT_EQ (rig.services.dialogs.back().dialog->getTextEditorContents ("name"), shown) << name;
        EXPECT_EQ (rig.services.dialogs.back().dialog->getName(), "Save Preset");
    }
}

TEST_F (NameDialog, TheNameComesFirstInTheFocusOrder)
{
    // Where the keyboard goes when the dialog gets the focus, and then on Tab.
    editor.askForPresetName();
    ASSERT_EQ (rig.services.dialogs.size(), 1u);
    auto& dialog = *rig.services.dialogs[0].dialog;
    const auto traverser = dialog.createKeyboardFocusTraverser();
    ASSERT_NE (traverser, nullptr);
    EXPECT_EQ (traverser->getDefaultComponent (&dialog), dialog.getTextEditor ("name"));
    auto* next = traverser->getNextComponent (dialog.getTextEditor ("name"));
    EXPECT_TRUE (next != nullptr && next->getName() == "Save");
}

TEST_F (NameDialog, TakesAKitSizedName)
{
    editor.askForPresetName();
    ASSERT_EQ (rig.services.dialogs.size(), 1u);
    auto& dialog = *rig.services.dialogs[0].dialog;
    auto* field = dialog.getTextEditor ("name");
    ASSERT_NE (field, nullptr);

    // Typing stops at a length that still makes a file name of the whole name, in characters
    // of any width; an ordinary long kit name fits.
    for (const auto& [typed, whole] : { std::pair<juce::String, bool> { "Dusty Boom Bap Kit for the Monday Session", true },
                                        { juce::String::repeatedString (juce::CharPointer_UTF8 ("\xf0\x9f\xa5\x81"), 200), false } })
    {
        field->setText ({});
        field->insertTextAtCaret (typed);
        const auto name = field->getText();
        EXPECT_EQ (name == typed, whole) << name.length();
        EXPECT_TRUE (typed.startsWith (name));
        EXPECT_EQ (presetFile (name).getFileNameWithoutExtension(), name);
    }
}

TEST_F (NameDialog, SavesATrimmedNameOnlyForSave)
{
    // Spaces with Save and a real name without Save must both leave no trace, not even the presets
    // folder.
    answer ("   ", 1);
    answer ("Ignored", 0);
    EXPECT_EQ (editor.nameDialog, nullptr);
    EXPECT_FALSE (kit::presetsFolder().exists());
    EXPECT_TRUE (rig.services.messageBoxes.empty());

    answer ("  Night  ", 1);
    EXPECT_EQ (editor.nameDialog, nullptr);
    EXPECT_TRUE (presetFile ("Night").existsAsFile());
    EXPECT_EQ (model.presetName(), "Night");

    // The same name again asks first.
    answer ("Night", 1);
    // Exactly one box also shows that the first save of "Night" asked nothing.
    ASSERT_EQ (rig.services.messageBoxes.size(), 1u);
    EXPECT_EQ (rig.services.messageBoxes[0].options.getTitle(), "Replace Preset?");
}

TEST_F (NameDialog, AReplacedDialogsLateAnswerLeavesTheNewOneAlone)
{
    // Each dialog holds a name of its own that no file has yet, so a late answer that acted
    // would leave a file of that name.
    editor.askForPresetName();
    auto first = rig.services.dialogs.back();
    first.dialog->getTextEditor ("name")->setText ("First");
    editor.askForPresetName();
    auto second = rig.services.dialogs.back();
    ASSERT_EQ (editor.nameDialog.get(), second.dialog);
    second.dialog->getTextEditor ("name")->setText ("Second");

    // The first, deleted when the second replaced it, reports as the modal manager would.
    first.onResult (1);
    ASSERT_EQ (editor.nameDialog.get(), second.dialog);
    EXPECT_EQ (second.dialog->getTextEditorContents ("name"), "Second");
    EXPECT_FALSE (kit::presetsFolder().exists());

    second.onResult (1);
    EXPECT_EQ (editor.nameDialog, nullptr);
    EXPECT_TRUE (presetFile ("Second").existsAsFile());

    // And one answered after the editor closed does nothing.
    editor.askForPresetName();
    rig.services.dialogs.back().dialog->getTextEditor ("name")->setText ("Late");
    auto late = rig.services.dialogs.back().onResult;
    rig.close();
    late (1);
    EXPECT_EQ (kit::findPresetFiles (kit::presetsFolder()), juce::Array<juce::File> { presetFile ("Second") });
}
