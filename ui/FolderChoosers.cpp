/*
 * Lets the user point the editor at pack folders and pick a pack from the shelf. A folder chooser
 * answers through a callback that may come after the editor has gone, so both choosers wrap their
 * handler in whileOpen. The shelf is filled from engine.packChoices each time it is toggled open,
 * and a pick then keeps the playing pack, selects another, asks for a folder or opens a link. The
 * engine's functions are optional and are tested before they are called.
 */
#include "ui/EditorMenus.h"

#include "core/Platform.h"
#include "ui/SystemOpen.h"

namespace ui
{
namespace
{
// The user's Music folder, not created; empty when the system doesn't say.
juce::File musicFolder()
{
    return platform::shellFolder (platform::ShellFolder::music);
}

// The SafePointer turns null when the editor is deleted, and a late answer is then dropped. The
// handler gets the live editor as an argument, so it needn't capture this.
template <typename Handler>
std::function<void (const juce::File&)> whileOpen (Editor& editor, Handler handler)
{
    return [safe = juce::Component::SafePointer<Editor> (&editor), handler] (const juce::File& folder)
    {
        if (auto* e = safe.getComponent())
            handler (*e, folder);
    };
}
}

void Editor::chooseVol8Folder()
{
    // With Vol. 8 playing, open in the pack folder around its sounds.
    const auto packFolder = pack.folder();
    // The path is tested first because juce::File expects an absolute one. Sounds in "/m/Kit/One
    // Shots" start the chooser in "/m/Kit".
    const auto start = ! pack.isEmpty() && pack.id() == "vol8" && juce::File::isAbsolutePath (packFolder)
                           ? juce::File (packFolder).getParentDirectory()
                           : musicFolder();

    windowServices().chooseFolder (folderChooser, { "Choose your \"Norvik - Drum Kit Vol. 8\" folder", start, this, scale },
                                   whileOpen (*this, [] (Editor& e, const juce::File& f) { e.onVol8FolderChosen (f); }));
}

void Editor::onVol8FolderChosen (const juce::File& folder)
{
    // An empty file means the choice was cancelled, so nothing changes and no message appears.
    if (folder == juce::File() || ! engine.useVol8Folder)
        return;

    if (engine.useVol8Folder (folder))
    {
        refresh();
        canvas.repaint();
    }
    else
    {
        editormenus::tell (*this, vol8RefusedMessage (folder));
    }
}

void Editor::choosePacksFolder()
{
    windowServices().chooseFolder (folderChooser, { "Choose the folder your Norvik drum kits are in", musicFolder(), this, scale },
                                   whileOpen (*this, [] (Editor& e, const juce::File& f) { e.onPacksFolderChosen (f); }));
}

void Editor::onPacksFolderChosen (const juce::File& folder)
{
    if (folder == juce::File() || ! engine.addPacksFolder)
        return;

    const auto titles = engine.addPacksFolder (folder);
    refresh();
    canvas.repaint();

    editormenus::tell (*this, titles.isEmpty() ? noPacksFoundMessage (folder) : packsFoundMessage (titles));
}

void Editor::showPackNotFound (const juce::String& packId)
{
    editormenus::tell (*this, packNotFoundMessage (packId));
}

void Editor::togglePackShelf()
{
    if (shelf.isVisible())
    {
        hidePackShelf();
        return;
    }
    if (! engine.packChoices)
        return;

    fillPackShelf();
    shelf.setVisible (true);
    canvas.repaint (aboveShelf());
    shelf.grabKeyboardFocus();
    packsButton.setToggleState (true, juce::dontSendNotification);
    hoveredPad = -1;
    refresh();
}

void Editor::fillPackShelf()
{
    if (! engine.packChoices)
        return;

    const auto currentId = pack.id();
    const auto currentHasSounds = ! pack.isEmpty();
    std::vector<PackCardLook> cards;

    for (const auto& choice : engine.packChoices())
    {
        PackCardLook card;
        card.id = choice.id;
        card.title = library::packDisplayTitle (choice.id, choice.title);
        card.soundCount = choice.soundCount;
        // A pack without sounds can bear the current id, so the id alone doesn't mark a card as
        // playing.
        card.playing = choice.id == currentId && currentHasSounds;
        card.installed = choice.installed;
        cards.push_back (card);
        // onPackPicked looks the link up by id. Ids from an earlier filling stay in the map.
        packLinks[choice.id] = choice.link;
    }

    shelf.setCards (std::move (cards));
}

void Editor::hidePackShelf()
{
    shelf.setVisible (false);
    canvas.repaint (aboveShelf());
    packsButton.setToggleState (false, juce::dontSendNotification);
}

void Editor::onPackPicked (const PackCardLook& card)
{
    hidePackShelf();

    // Asked now, not read from the card: the pack may have changed since the shelf was filled,
    // and selecting the pack that plays would replace its kit with the default one.
    if (card.id == pack.id() && ! pack.isEmpty())
        return;

    if (card.installed)
    {
        // An installed Vol. 8 without sounds goes to the folder chooser. Other packs are selected,
        // and a missing or failing selectPack ends in the message.
        if (card.soundCount <= 0 && card.id == "vol8")
            chooseVol8Folder();
        else if (! engine.selectPack || ! engine.selectPack (card.id))
            showPackNotFound (card.id);
        return;
    }

    // Picking a pack that is neither installed nor linked only closes the shelf.
    if (const auto link = packLinks.find (card.id); link != packLinks.end() && link->second.isNotEmpty())
        windowServices().openLink (juce::URL (link->second));
}

void Editor::locateAfterOpening()
{
    if (engine.locatePacks)
        engine.locatePacks();
    // Cleared after the search returns and before refresh, even when there is no locatePacks to
    // call.
    searching = false;
    refresh();
}
}
