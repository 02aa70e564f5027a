#pragma once

#include "ui/skins/Skin.h"

// Drawing helpers several skins share. They keep no state but the grain texture's tiles.
namespace ui
{
// The second line of a pack card: "GET THIS PACK", "NOT FOUND: CLICK" or "<n> SOUNDS".
juce::String packCardCaption (const PackCardLook&);

// The button's "dropdown" property; the presets button sets it.
bool isDropdownButton (const juce::Button&);

// The raised button body of the room, yarn and starter looks: inset by 1, 1.5 units of it left
// for the shadow below, pushed down by 1 while pressed.
juce::Rectangle<float> raisedButtonBody (const juce::Component& button, bool down);
// Their drop-down chevron, 11 units in from the body's right edge, and the text beside it.
void drawDropdownChevron (juce::Graphics&, juce::Rectangle<float> body, juce::Colour);
juce::Rectangle<float> dropdownTextArea (juce::Rectangle<float> body);

// A font of the (family, style) a skin names, resolved to an embedded typeface so that text
// never depends on what is installed. An empty family gives the default sans.
juce::Font makeFont (const juce::String& typefaceName, float height, const juce::String& styleName);

// The image scaled to fit the area, centred; a null image draws nothing.
void drawImageCentred (juce::Graphics&, const juce::Image&, juce::Rectangle<float> area);

// The cover square of a pack card; returns what is left of the card for text.
juce::Rectangle<float> drawCardCover (juce::Graphics&, const PackCardLook&, juce::Rectangle<float> card,
                                      float cornerRadius, juce::Colour outline, bool dimmed);

// The screen's waveform, with the part not yet played dimmed and a playhead.
void drawWaveform (juce::Graphics&, const std::vector<float>& peaks, juce::Rectangle<float> area,
                   float position, juce::Colour colour, juce::Colour dimColour);

// One line at the largest whole height from maxHeight down to minHeight that fits the width,
// else wrapped to two lines at minHeight. Returns the y just below the text.
float drawFittedText (juce::Graphics&, const juce::String& text, juce::Rectangle<float> area,
                      const juce::String& typefaceName, const juce::String& styleName,
                      float maxHeight, float minHeight, juce::Colour colour);

// "-12.0 DB" -> "-12.0 dB", "LEVEL" -> "level"; tokens with digits stay as they are.
juce::String unitLabelText (const juce::String&);

// Fills the path with a fine tiling grain of short diagonal strokes in the colour.
void drawGrainTexture (juce::Graphics&, const juce::Path& area, juce::Colour colour, float opacity,
                       juce::Point<float> offset);

// The shelf cover of "starter" and "vol1" to "vol8" (exact ids); a null image for any other.
juce::Image packCoverImage (const juce::String& packId);
}
