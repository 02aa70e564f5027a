/*
 * Keeps the current kit as a position in a list of snapshots and passes each change on. Edits copy
 * the current kit, alter the copy and commit it, which drops the redo steps and appends a
 * snapshot. State is guarded by one lock, while change messages and the user callback are sent
 * after it is released. Pad locks live outside the history, so undo and redo leave them alone.
 */
#include "KitModel.h"

#include "kit/KitLoader.h"
#include "library/Pack.h"

namespace kit
{
KitModel::KitModel (library::Pack& p, KitLoader& l)
    : pack (p), loader (l)
{
    for (auto& g : chokeGroups)
        g.store (0);

    history.push_back (defaultKit (pack));

    const juce::ScopedLock sl (lock);
    applyCurrentKit();
}

KitModel::~KitModel() = default;

// Call with the lock held and position valid. The loader takes its own lock inside this one.
void KitModel::applyCurrentKit()
{
    const auto& kit = history[position];

    for (int pad = 0; pad < numPads; ++pad)
        chokeGroups[(size_t) pad].store (library::chokeGroupOf (kit.sounds[(size_t) pad]));

    loader.setKit (kit);
}

Kit KitModel::currentKit() const
{
    const juce::ScopedLock sl (lock);
    auto kit = history[position];
    // The snapshot's own locks may be old, so the live ones replace them.
    kit.locked = locks;
    return kit;
}

bool KitModel::commit (const Kit& kit)
{
    {
        const juce::ScopedLock sl (lock);

        // An unchanged kit adds no undo step and keeps the redo steps.
        if (kit.hasSameSounds (history[position]))
            return false;

        // With 5 snapshots and position 2, entries 3 and 4 go and the new kit becomes entry 3.
        history.erase (history.begin() + (std::ptrdiff_t) position + 1, history.end());
        history.push_back (kit);

        // The oldest snapshot is dropped, which leaves at most 100 undo steps.
        if (history.size() > (size_t) maxHistory)
            history.erase (history.begin());

        position = history.size() - 1;
        applyCurrentKit();
    }

    sendChangeMessage();
    return true;
}

void KitModel::commitKit (const Kit& kit)
{
    if (commit (kit))
        userChanged();
}

void KitModel::restoreKit (const Kit& kit)
{
    {
        const juce::ScopedLock sl (lock);
        locks = kit.locked;
    }

    // The result is ignored because the locks may have changed even if the sounds did not, so
    // listeners are told either way.
    commit (kit);
    sendChangeMessage();
    userChanged();
}

void KitModel::userChanged()
{
    std::function<void()> callback;

    {
        const juce::ScopedLock sl (lock);
        // The callback runs from a copy, so it can replace itself or wait on another thread that
        // needs the lock.
        callback = onUserChange;
    }

    if (callback)
        callback();
}

void KitModel::setUserChangeCallback (std::function<void()> callback)
{
    const juce::ScopedLock sl (lock);
    onUserChange = std::move (callback);
}

void KitModel::replaceKit (const Kit& kit)
{
    {
        const juce::ScopedLock sl (lock);
        // The history restarts with this kit alone, so nothing can be undone or redone.
        history.assign (1, kit);
        position = 0;
        locks = kit.locked;
        applyCurrentKit();
    }

    sendChangeMessage();
}

void KitModel::undo()
{
    {
        const juce::ScopedLock sl (lock);

        if (position == 0)
            return;

        --position;
        applyCurrentKit();
    }

    sendChangeMessage();
    userChanged();
}

void KitModel::redo()
{
    {
        const juce::ScopedLock sl (lock);

        // Written as an addition, since size() - 1 on an unsigned type would wrap for an empty
        // list.
        if (position + 1 >= history.size())
            return;

        ++position;
        applyCurrentKit();
    }

    sendChangeMessage();
    userChanged();
}

bool KitModel::canUndo() const
{
    const juce::ScopedLock sl (lock);
    return position != 0;
}

bool KitModel::canRedo() const
{
    const juce::ScopedLock sl (lock);
    return position + 1 < history.size();
}

void KitModel::setLocked (int pad, bool locked)
{
    if (pad < 0 || pad >= numPads)
        return;

    {
        const juce::ScopedLock sl (lock);

        if (locks[(size_t) pad] == locked)
            return;

        locks[(size_t) pad] = locked;
    }

    sendChangeMessage();
    userChanged();
}

void KitModel::shuffleKit()
{
    // Picks run on copies, outside the lock.
    const auto source = characterSource();
    auto kit = currentKit();

    // Each pick is written into the copy before the next, so later pads see the sounds already
    // chosen. The single commit makes the whole shuffle one undo step.
    for (int pad = 0; pad < numPads; ++pad)
        if (! kit.locked[(size_t) pad])
            kit.sounds[(size_t) pad] = pickSound (kit, pad, pack, random, source);

    commitKit (kit);
}

void KitModel::shufflePad (int pad)
{
    if (pad < 0 || pad >= numPads)
        return;

    // The pad's lock isn't consulted: it holds back only the whole-kit shuffle.
    auto kit = currentKit();
    const auto source = characterSource();
    kit.sounds[(size_t) pad] = pickSound (kit, pad, pack, random, source);
    commitKit (kit);
}

void KitModel::setPadSound (int pad, const juce::String& soundKey)
{
    if (pad < 0 || pad >= numPads || ! pack.has (soundKey))
        return;

    auto kit = currentKit();
    kit.sounds[(size_t) pad] = soundKey;
    commitKit (kit);
}

juce::String KitModel::presetName() const
{
    const juce::ScopedLock sl (lock);
    return preset;
}

void KitModel::setPresetName (const juce::String& name)
{
    {
        const juce::ScopedLock sl (lock);

        if (preset == name)
            return;

        preset = name;
    }

    sendChangeMessage();
}

CharacterSource KitModel::characterSource() const
{
    const juce::ScopedLock sl (lock);
    return character;
}

void KitModel::setCharacterSource (CharacterSource source)
{
    const juce::ScopedLock sl (lock);
    character = std::move (source);
}
}
