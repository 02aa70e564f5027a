/*
 * Draws the screen, pads, lights, pack cards, buttons and knobs from the colours, fonts and letter
 * cases held in a Style. The shared code here settles layout and text, and hands bodies,
 * backgrounds and some colours to calls such as drawPadBody() and drawButtonBody(). Light
 * rectangles come from screenLightBounds() and padLightBounds(), which the drawing uses too, so a
 * hit test that asks them matches the picture. The nested LookAndFeel passes JUCE's button, menu
 * font and slider drawing back to the owning skin.
 */
#include "ui/skins/DrawnSkin.h"

#include "ui/skins/SkinHelpers.h"

namespace ui
{
namespace
{
// Splits at every space, keeping empty words, so that rejoining keeps runs of spaces.
juce::StringArray wordsAtSpaces (const juce::String& text)
{
    juce::StringArray words;
    int start = 0;
    // Two spaces in a row yield an empty word between them: "A", "" and "B" for A and B two spaces
    // apart. The text after the last space is added even when empty, so the result has at least
    // one entry.
    for (;;)
    {
        const int space = text.indexOfChar (start, ' ');
        if (space < 0)
        {
            words.add (text.substring (start));
            return words;
        }
        words.add (text.substring (start, space));
        start = space + 1;
    }
}

bool hasDigit (const juce::String& word)
{
    return word.containsAnyOf ("0123456789");
}

}

// Mode 0 is upper case with the decibel unit put back to dB, so "-6 db" becomes "-6 dB". Mode 1 is
// whatever unitLabelText() makes of the text, mode 2 capitalises the words of that, and any other
// value returns the text unchanged.
juce::String styleText (const juce::String& text, int mode)
{
    switch (mode)
    {
        case 0: return text.toUpperCase().replace (" DB", " dB");
        case 1: return unitLabelText (text);
        case 2:
        {
            auto words = wordsAtSpaces (unitLabelText (text));
            // Only the first letter of a word is raised; the rest stays as unitLabelText() left
            // it. Words with a digit and dB are skipped, and so are the empty words that stand for
            // extra spaces.
            for (auto& word : words)
                if (word.isNotEmpty() && ! hasDigit (word) && word != "dB")
                    word = word.substring (0, 1).toUpperCase() + word.substring (1);
            return words.joinIntoString (" ");
        }
        default: return text;
    }
}

juce::String replaceTripleSpaces (const juce::String& text, const juce::String& with)
{
    // Matches do not overlap: six spaces in a row become two replacements, and four leave one
    // space behind.
    return text.replace ("   ", with);
}

// These colours are copied into the look and feel once, here, so a later change to the style would
// not reach menus, alerts, text fields or tooltips. Fonts and button colours are instead asked of
// the owner at drawing time.
DrawnSkin::DrawnSkin (Style s)
    : style (std::move (s)), lookAndFeel (*this)
{
    const auto bg = style.menuBackgroundColour, text = style.menuTextColour;
    const auto highlight = style.menuHighlightColour;
    auto& lf = lookAndFeel;
    lf.setColour (juce::PopupMenu::backgroundColourId, bg);
    lf.setColour (juce::PopupMenu::textColourId, text);
    lf.setColour (juce::PopupMenu::headerTextColourId, text.withAlpha ((juce::uint8) 0x99));
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlight);
    lf.setColour (juce::PopupMenu::highlightedTextColourId, style.menuHighlightTextColour);
    lf.setColour (juce::AlertWindow::backgroundColourId, bg);
    lf.setColour (juce::AlertWindow::textColourId, text);
    lf.setColour (juce::AlertWindow::outlineColourId, text);
    lf.setColour (juce::TextButton::buttonColourId, bg);
    lf.setColour (juce::TextButton::textColourOffId, text);
    // The field is white in every style, while its text takes the menu text colour, so that colour
    // has to be readable on white as well as on the menu background.
    lf.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    lf.setColour (juce::TextEditor::textColourId, text);
    lf.setColour (juce::TextEditor::outlineColourId, text);
    lf.setColour (juce::TextEditor::focusedOutlineColourId, highlight);
    lf.setColour (juce::TextEditor::highlightColourId, highlight.withAlpha ((juce::uint8) 0x66));
    lf.setColour (juce::CaretComponent::caretColourId, text);
    lf.setColour (juce::TooltipWindow::backgroundColourId, bg);
    lf.setColour (juce::TooltipWindow::textColourId, text);
    lf.setColour (juce::TooltipWindow::outlineColourId, text);
}

juce::Font DrawnSkin::mainFont (float height) const
{
    return makeFont (style.fontName, height, style.fontStyle);
}

juce::Font DrawnSkin::numberFont (float height) const
{
    return makeFont (style.numberFontName, height, style.numberFontStyle);
}

void DrawnSkin::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                           juce::Justification justification, bool secondary, bool onEmphasis)
{
    if (onEmphasis)
        g.setColour (secondary ? style.labelEmphasisColour.withAlpha ((juce::uint8) 0x99) : style.labelEmphasisColour);
    else
        g.setColour (secondary ? style.labelSecondaryColour : style.labelColour);
    g.setFont (mainFont (style.labelHeight));
    const auto r = area.toFloat();
    // The text box grows by 2 units above and below, which gives tall letters room and keeps the
    // centre line: an area from 20 to 30 becomes 18 to 32, still centred on 25.
    g.drawText (styleText (text, style.labelCase), clampedRect (r.getX(), r.getY() - 2.0f, r.getWidth(), r.getHeight() + 4.0f),
                justification, false);
}

void DrawnSkin::drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit)
{
    g.setColour (lit ? style.labelColour : style.labelColour.withAlpha ((juce::uint8) 0x26));
    g.fillEllipse (area.toFloat());
}

juce::Rectangle<float> DrawnSkin::screenInnerArea (juce::Rectangle<int> screen)
{
    const auto s = screen.toFloat();
    // The margins are 8 units left and right, 14 above and 6 below. A 200 by 100 screen at the
    // origin gives an inner area at (8, 14) of 184 by 80.
    return clampedRect (s.getX() + 8.0f, s.getY() + 14.0f, s.getWidth() - 16.0f, s.getHeight() - 20.0f);
}

juce::Rectangle<int> DrawnSkin::screenLightBounds (juce::Rectangle<int> screenArea, Light light)
{
    const auto inner = screenInnerArea (screenArea);
    // The light's enum value is its column. Lights are 10 wide and 12 apart, and end 5 units above
    // the inner edge. On a 200 by 100 screen at the origin, column 0 starts at (18, 79) and column
    // 2 at (42, 79). Both gaps of 2 units are used up when a hit test grows each rectangle by 1,
    // so neighbours touch without overlapping.
    return { juce::roundToInt (inner.getX()) + 10 + 12 * (int) light,
             juce::roundToInt (inner.getY()) + juce::roundToInt (inner.getHeight()) - 15, 10, 10 };
}

void DrawnSkin::drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look)
{
    const auto inner = screenInnerArea (area);
    drawScreenBackground (g, inner);

    const float tx = inner.getX() + 10.0f, ty = inner.getY() + 6.0f;
    const float tw = juce::jmax (0.0f, inner.getWidth() - 20.0f), th = juce::jmax (0.0f, inner.getHeight() - 12.0f);
    const auto c = style.screenTextColour;

    // Guidance lines replace everything else: no name, waveform, light or status is drawn with
    // them. The first line has the full text colour and the others are fainter.
    if (! look.lines.isEmpty())
    {
        g.setFont (mainFont (7.5f));
        for (int k = 0; k < look.lines.size(); ++k)
        {
            g.setColour (k == 0 ? c : c.withAlpha ((juce::uint8) 0xb2));
            g.drawText (styleText (look.lines[k], style.labelCase), juce::Rectangle<float> (tx, ty + 11.0f * (float) k, tw, 10.0f),
                        juce::Justification::centredLeft, false);
        }
        return;
    }

    const juce::Rectangle<float> column (tx, ty, tw, th);
    if (look.name.isEmpty())
    {
        // The maximum height is passed for both limits, so this notice has no range to shrink in,
        // unlike a sound's name below.
        const auto text = styleText (look.fileMissing ? "FILE MISSING" : "NO SOUND", style.screenCase);
        drawFittedText (g, text, column, style.fontName, style.fontStyle, style.nameMaxHeight, style.nameMaxHeight,
                        c.withAlpha ((juce::uint8) 0x8c));
    }
    else
    {
        // Sound names bypass styleText(): case 1 is plain lower case here, without the unit
        // handling that mode 1 has there.
        const auto name = style.screenCase == 0 ? look.name.toUpperCase()
                        : style.screenCase == 1 ? look.name.toLowerCase() : look.name;
        drawFittedText (g, name, column, style.fontName, style.fontStyle, style.nameMaxHeight, style.nameMinHeight, c);
        // Of the column's height, 21 units above go to the name and 14 below to the lights and
        // status. A 100 unit screen leaves a column of 68, and so a waveform of 33.
        drawWaveform (g, look.waveform, clampedRect (tx, ty + 21.0f, tw, th - 21.0f - 14.0f), look.position, c,
                      c.withAlpha ((juce::uint8) 0x59));
    }

    // Indexed by the light's enum value, so the order must stay lock, mute, solo, as in drawPad().
    const bool on[] { look.locked, look.muted, look.soloed };
    for (auto light : allLights)
        drawLight (g, screenLightBounds (area, light).toFloat(), lightLetter (light)[0], on[(int) light], c,
                   juce::Colours::transparentBlack);

    // A missing file takes precedence over a preview message, as both would use the same place at
    // the bottom right.
    const juce::String status = look.fileMissing ? juce::String ("FILE MISSING") : look.message;
    if (status.isNotEmpty())
    {
        g.setColour (c.withAlpha ((juce::uint8) 0xbf));
        g.setFont (mainFont (6.5f));
        g.drawText (styleText (status, style.labelCase), juce::Rectangle<float> (tx, ty + th - 9.0f, tw, 9.0f),
                    juce::Justification::centredRight, false);
    }
}

juce::Rectangle<int> DrawnSkin::padLightBounds (juce::Rectangle<int> padArea, Light light)
{
    // Lights are 9 wide and 10 apart, and the last one ends 8 units from the right edge. For an 80
    // by 60 pad at the origin they start at x 43, 53 and 63, with y 45. With only 1 unit between
    // them, rectangles grown by 1 for a hit test overlap by 1, so such a test has to settle on one
    // light.
    return { padArea.getX() + padArea.getWidth() - 37 + 10 * (int) light, padArea.getY() + padArea.getHeight() - 15, 9, 9 };
}

void DrawnSkin::drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look)
{
    const auto a = area.toFloat();
    const float x = a.getX(), y = a.getY();
    // The body leaves 1 unit free on the left, top and right and 2 below: a pad 60 high gets a
    // body of 57. The inner limit keeps a tiny pad's height from going negative before the last
    // unit is taken off.
    const auto body = clampedRect (x + 1.0f, y + 1.0f, a.getWidth() - 2.0f, juce::jmax (0.0f, a.getHeight() - 2.0f) - 1.0f);
    drawPadBody (g, body, look);

    const auto t = padTextColour (look);
    // Being lit or selected overrides the dimming, so a silenced or empty pad still shows its
    // number at full strength when it is hit or chosen. Only the number is dimmed; the note name
    // has its own fixed alpha.
    const bool dimmed = (look.silenced || look.empty) && ! look.lit && ! look.selected;
    g.setColour (dimmed ? t.withAlpha ((juce::uint8) 0x59) : t);
    g.setFont (numberFont (style.padNumberHeight));
    g.drawText (juce::String (look.number).paddedLeft ('0', 2),
                juce::Rectangle<float> (x + 9.0f, y + 6.0f, 44.0f, style.padNumberHeight + 3.0f),
                juce::Justification::centredLeft, false);

    g.setColour (t.withAlpha ((juce::uint8) 0xa6));
    g.setFont (mainFont (6.5f));
    g.drawText (look.noteName, juce::Rectangle<float> (x + 9.0f, y + 1.0f + body.getHeight() - 14.0f, 30.0f, 9.0f),
                juce::Justification::centredLeft, false);

    const bool on[] { look.locked, look.muted, look.soloed };
    const auto onText = padLightColour (look);
    for (auto light : allLights)
        drawLight (g, padLightBounds (area, light).toFloat(), lightLetter (light)[0], on[(int) light], t, onText);
}

void DrawnSkin::drawLight (juce::Graphics& g, juce::Rectangle<float> r, char letter, bool on,
                           juce::Colour colour, juce::Colour onTextColour)
{
    // An off light is an outline with its letter in the same colour. An on light is filled with
    // that colour, so its letter needs another: the caller's, or a contrasting one when the caller
    // passes a fully transparent colour.
    if (on)
    {
        g.setColour (colour);
        g.fillEllipse (r);
    }
    g.setColour (colour.withAlpha ((juce::uint8) (on ? 0xff : 0xcc)));
    g.drawEllipse (r, 0.9f);

    if (! on)
        g.setColour (colour);
    else if (onTextColour.getAlpha() == 0)
        g.setColour (colour.contrasting (1.0f));
    else
        g.setColour (onTextColour);
    g.setFont (mainFont (5.5f));
    g.drawText (styleText (juce::String::charToString ((juce::juce_wchar) letter), style.labelCase), r,
                juce::Justification::centred, false);
}

void DrawnSkin::drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& card)
{
    const auto r = area.toFloat();
    drawCardBackground (g, r, card.playing, card.hovered);
    const auto t = cardTextColour (card.playing);

    // drawCardCover() returns the area that the title, caption and playing line are laid out in,
    // so it has to run before them.
    const auto text = drawCardCover (g, card, r, 5.0f, t.withAlpha ((juce::uint8) 0x80), ! card.installed);
    const float x0 = text.getX() + 6.0f, y0 = text.getY() + 7.0f;
    const float w0 = juce::jmax (0.0f, text.getWidth() - 12.0f);

    g.setColour (t);
    const auto title = styleText (card.title, style.buttonCase);
    // The title is measured in the same number font that draws it, after its case has been
    // changed; measuring the raw title could give a height that does not fit.
    g.setFont (numberFont (cardTitleHeight (title, w0)));
    g.drawText (title, juce::Rectangle<float> (x0, y0, w0, 17.0f), juce::Justification::centredLeft, false);

    g.setColour (t.withAlpha ((juce::uint8) 0xb2));
    g.setFont (mainFont (7.0f));
    g.drawText (styleText (packCardCaption (card), style.labelCase), juce::Rectangle<float> (x0, y0 + 19.0f, w0, 10.0f),
                juce::Justification::centredLeft, false);
    // This line relies on the colour and font just set for the caption above it.
    if (card.playing)
        g.drawText (styleText ("PLAYING", style.labelCase), juce::Rectangle<float> (x0, y0 + 29.0f, w0, 10.0f),
                    juce::Justification::centredLeft, false);
}

// A title such as STARTER KIT is wider than the card in the rounded faces: it shrinks to fit
// rather than lose its last letters.
float DrawnSkin::cardTitleHeight (const juce::String& title, float width) const
{
    // Tries 14, 13.5 and so on down to 9.5, and takes the first height that fits. The fallback of
    // 9 is returned without measuring, so it is a floor for legibility and not a promise that the
    // title fits.
    for (float height = 14.0f; height > 9.0f; height -= 0.5f)
        if (numberFont (height).getStringWidthFloat (title) <= width)
            return height;
    return 9.0f;
}

void DrawnSkin::LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                                   bool highlighted, bool down)
{
    // Buttons in an alert window keep JUCE's standard drawing, which uses the colours set in the
    // DrawnSkin constructor. drawButtonText() makes the same choice, so background and text match.
    if (isInsideAlertWindow (button))
    {
        juce::LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, highlighted, down);
        return;
    }
    const float bw = (float) juce::jmax (0, button.getWidth() - 2), bh = (float) juce::jmax (0, button.getHeight() - 2);
    owner.drawButtonBody (g, { 1.0f, 1.0f, bw, bh }, button.getToggleState(), highlighted, down);

    if (isDropdownButton (button))
    {
        // The chevron is 6 wide and 3 high, ends 6 units inside the body's right edge and is
        // centred vertically. On an 80 by 24 button it runs from x 67 to 73 and from y 10.5 to
        // 13.5, around the centre at 12.
        const float cx = bw + 1.0f - 12.0f, cy = bh / 2.0f + 1.0f - 1.5f;
        juce::Path chevron;
        chevron.startNewSubPath (cx, cy);
        chevron.lineTo (cx + 3.0f, cy + 3.0f);
        chevron.lineTo (cx + 6.0f, cy);
        g.setColour (owner.buttonTextColour (button.getToggleState(), true));
        g.strokePath (chevron, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void DrawnSkin::LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (isInsideAlertWindow (button))
    {
        juce::LookAndFeel_V4::drawButtonText (g, button, highlighted, down);
        return;
    }
    const int bw = juce::jmax (0, button.getWidth() - 2), bh = juce::jmax (0, button.getHeight() - 2);
    g.setColour (owner.buttonTextColour (button.getToggleState(), button.isEnabled()));
    g.setFont (owner.mainFont (owner.getStyle().buttonTextHeight));
    const auto text = styleText (button.getButtonText(), owner.getStyle().buttonCase);
    // Dropdown text starts at 10 and stops short of the chevron: on a button 80 wide it gets 54
    // units and ends at 64, 3 before the chevron. Text too long for that is cut with an ellipsis,
    // while plain buttons centre theirs without one.
    if (isDropdownButton (button))
        g.drawText (text, juce::Rectangle<int> (10, 1, juce::jmax (0, juce::jmax (0, bw + 1 - 10) - 15), bh),
                    juce::Justification::centredLeft, true);
    else
        g.drawText (text, juce::Rectangle<int> (1, 1, bw, bh), juce::Justification::centred, false);
}

juce::Font DrawnSkin::LookAndFeel::getPopupMenuFont()
{
    return owner.mainFont (14.0f);
}

void DrawnSkin::LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                               float, float, juce::Slider&)
{
    // The start and end angles from JUCE are ignored; drawKnob() gets only the centre, radius and
    // position. The radius follows the shorter side less a 2.5 unit margin, so a 40 by 50 slider
    // gives 17.5.
    owner.drawKnob (g, { (float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f },
                    (float) juce::jmin (width, height) * 0.5f - 2.5f, position);
}
}
