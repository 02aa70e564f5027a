#pragma once

#include <juce_graphics/juce_graphics.h>

// Looking at an X server from a test, through libX11 loaded at run time (the tests link no X
// library of their own).
namespace test
{
// Makes X errors harmless for this process. Under a bare X server without a window manager
// the first desktop window raises BadAtom, which kills a process that has no handler; JUCE
// installs one only inside an application object.
bool installXErrorHandler();

// What the server shows in the area of its root window (RGB); a null image when the display
// cannot be opened or read.
juce::Image grabScreen (const juce::String& displayName, juce::Rectangle<int> area);

// Whether a grab shows anything drawn: more than one colour. False for a null image.
bool showsInk (const juce::Image& grab);
}
