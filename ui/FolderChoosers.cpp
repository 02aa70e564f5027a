#include "ui/Editor.h"

namespace ui
{
void Editor::chooseVol8Folder() {}
void Editor::onVol8FolderChosen (const juce::File&) {}
void Editor::choosePacksFolder() {}
void Editor::onPacksFolderChosen (const juce::File&) {}
void Editor::showPackNotFound (const juce::String&) {}
void Editor::onPackPicked (const PackCardLook&) { hidePackShelf(); }

void Editor::togglePackShelf()
{
    if (shelf.isVisible())
    {
        hidePackShelf();
        return;
    }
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
        card.playing = choice.id == currentId && currentHasSounds;
        card.installed = choice.installed;
        cards.push_back (card);
        packLinks[choice.id] = choice.link;
    }

    shelf.setCards (std::move (cards));
    shelf.setVisible (true);
    shelf.grabKeyboardFocus();
    packsButton.setToggleState (true, juce::dontSendNotification);
    hoveredPad = -1;
    refresh();
}

void Editor::hidePackShelf()
{
    shelf.setVisible (false);
    packsButton.setToggleState (false, juce::dontSendNotification);
}

void Editor::locateAfterOpening()
{
    if (engine.locatePacks)
        engine.locatePacks();
    searching = false;
    refresh();
}
}
