#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

namespace ui
{
// True for a control inside a dialog: the skins draw those as the base look does.
inline bool isInsideAlertWindow (const juce::Component& c)
{
    return c.findParentComponentOfClass<juce::AlertWindow>() != nullptr;
}

// Top-level windows a look-and-feel made or was given (alert windows, dialogs). JUCE's
// createAlertWindow does not set the look-and-feel on the window it creates, so the skin's
// dialog colours would never apply; this keeps track of the windows it was set on, and when
// the look-and-feel goes first those windows fall back to the default one instead of holding
// a dangling reference.
class AdoptedWindows
{
public:
    AdoptedWindows() = default;
    ~AdoptedWindows() { releaseAll(); }

    void adopt (juce::Component& window, juce::LookAndFeel& lookAndFeel)
    {
        windows.erase (std::remove_if (windows.begin(), windows.end(), [] (auto& w) { return w == nullptr; }),
                       windows.end());
        window.setLookAndFeel (&lookAndFeel);
        windows.emplace_back (&window);
    }

    void releaseAll()
    {
        for (auto& window : windows)
            if (window != nullptr)
                window->setLookAndFeel (nullptr);
        windows.clear();
    }

private:
    std::vector<juce::Component::SafePointer<juce::Component>> windows;

    JUCE_DECLARE_NON_COPYABLE (AdoptedWindows)
};

// A skin's look-and-feel: the alert windows it creates draw with it, and so can any other
// window of the editor's (adoptWindow). Each skin's look-and-feel derives from this.
template <typename Base = juce::LookAndFeel_V4>
class SkinLookAndFeel : public Base
{
public:
    using Base::Base;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override
    {
        auto* window = Base::createAlertWindow (title, message, button1, button2, button3, iconType, numButtons,
                                                associatedComponent);
        if (window != nullptr)
            adoptWindow (*window);
        return window;
    }

    // Makes the window draw with this look-and-feel, safely: it falls back to the default one
    // when this look-and-feel is destroyed first.
    void adoptWindow (juce::Component& window) { adopted.adopt (window, *this); }

private:
    // Destroyed before the base class, whose destructor asserts that nothing still uses it.
    AdoptedWindows adopted;
};
}
