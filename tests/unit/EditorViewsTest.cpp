/*
 * Builds the pad, screen and pack shelf views on a recording skin, calls their mouse, key and
 * paint handlers directly, and checks what comes back. The skin supplies the light rectangles the
 * tests aim at and keeps a text line for each draw call. Callbacks mostly append words or letters
 * to a list, so one comparison of the joined text shows which fired, how often and in what order.
 * Tests that depend on positions set the bounds before they ask for a rectangle or send an event.
 */
#include "support/EditorSupport.h"
#include "ui/PackShelf.h"
#include "ui/PadView.h"
#include "ui/ScreenView.h"

#include <gtest/gtest.h>

namespace
{
// The target is both the event's component and its originator, so the point is in the target's own
// coordinates. Position and mouse-down position are the same, with one click and no drag, so a
// handler sees a plain press or move.
juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, at.toFloat(), mods, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, juce::Time::getCurrentTime(), at.toFloat(),
                             juce::Time::getCurrentTime(), 1, false);
}

// Collects a pad's callbacks in a single list, which keeps their order. The lambdas hold this
// object's address, so it must not move after wire() and must live as long as the pad still gets
// events.
struct PadClicks
{
    juce::StringArray events;

    void wire (ui::PadView& pad)
    {
        pad.onClick = [this] { events.add ("click"); };
        pad.onRightClick = [this] { events.add ("right"); };
        pad.onLight = [this] (ui::Light light) { events.add (ui::lightLetter (light)); };
        pad.onHover = [this] (bool entered) { events.add (entered ? "enter" : "exit"); };
    }
};
}

TEST (LightHitRule, GrowsTheLightByOneUnitOnEverySide)
{
    // Right and bottom edges are exclusive: the light covers x 10 to 15 and y 20 to 24. Grown by
    // one it covers x 9 to 16 and y 19 to 25, so 16 hits and 17 misses, and the corner 9,19 counts
    // too.
    const juce::Rectangle<int> light (10, 20, 6, 5);
    struct Case { int x, y; bool hit; };
    for (auto c : { Case { 9, 20, true }, Case { 8, 20, false }, Case { 16, 20, true }, Case { 17, 20, false },
                    Case { 12, 19, true }, Case { 12, 18, false }, Case { 12, 25, true }, Case { 12, 26, false },
                    Case { 9, 19, true }, Case { 16, 25, true } })
        EXPECT_EQ (ui::hitsLight (light, { c.x, c.y }), c.hit) << c.x << "," << c.y;
}

TEST (PadViewMouse, LightsTakeClicksOneUnitBeyondTheirEdgeAndRightClicksNeverToggle)
{
    test::RecordingSkin skin;
    ui::PadView pad (skin);
    pad.setBounds (0, 0, 67, 64);
    PadClicks clicks;
    clicks.wire (pad);

    // Asking the skin with the pad's own area keeps the points below right if the skin's layout
    // changes.
    const auto lock = skin.padLightBounds (pad.padArea(), ui::Light::lock);
    const auto mute = skin.padLightBounds (pad.padArea(), ui::Light::mute);
    struct Case { juce::Point<int> at; juce::ModifierKeys mods; const char* expected; };
    // One unit left of the lock light still toggles it, two units is a click on the pad itself.
    // The right button gives "right" even in the middle of a light, and the middle button acts as
    // a plain click.
    const Case cases[] {
        { { lock.getX() - 1, lock.getY() }, juce::ModifierKeys::leftButtonModifier, "L" },
        { { lock.getX() - 2, lock.getY() }, juce::ModifierKeys::leftButtonModifier, "click" },
        { mute.getCentre(), juce::ModifierKeys::leftButtonModifier, "M" },
        { lock.getCentre(), juce::ModifierKeys::rightButtonModifier, "right" },
        { { 5, 40 }, juce::ModifierKeys::middleButtonModifier, "click" },
    };
    for (auto& c : cases)
    {
        // Starting empty for each press means the exact comparison also fails when one press
        // reports two events.
        clicks.events.clear();
        pad.mouseDown (mouseAt (pad, c.at, c.mods));
        EXPECT_EQ (clicks.events.joinIntoString (","), c.expected) << c.at.toString();
    }
}

TEST (PadViewMouse, OverlappingGrownLightsGoToTheEarlierOneAndTheScreenStopsAtTheFirst)
{
    test::RecordingSkin skin;
    skin.lightGap = 1; // grown rectangles overlap by one unit
    ui::PadView pad (skin);
    pad.setBounds (0, 0, 67, 64);
    PadClicks clicks;
    clicks.wire (pad);
    const auto lock = skin.padLightBounds (pad.padArea(), ui::Light::lock);
    // getRight() is the first column past the lock light. With a gap of one, the next light starts
    // one column later, so both grown rectangles contain this point and only the order of the
    // lights decides.
    pad.mouseDown (mouseAt (pad, { lock.getRight(), lock.getY() }));
    EXPECT_EQ (clicks.events.joinIntoString (","), "L");

    ui::ScreenView screen (skin);
    screen.setBounds (0, 0, 214, 104);
    ui::ScreenLook look;
    // Without a name the screen's lights don't react, so the click below would report nothing.
    look.name = "KICK 1";
    screen.setLook (look);
    juce::StringArray lights;
    screen.onLight = [&] (ui::Light light) { lights.add (ui::lightLetter (light)); };
    const auto screenLock = skin.screenLightBounds (screen.getLocalBounds(), ui::Light::lock);
    screen.mouseDown (mouseAt (screen, { screenLock.getRight(), screenLock.getY() }));
    EXPECT_EQ (lights.joinIntoString (","), "L");
}

TEST (ScreenViewMouse, LightsWorkOnlyForAShownSoundOfItsOwnPad)
{
    test::RecordingSkin skin;
    ui::ScreenView screen (skin);
    screen.setBounds (0, 0, 214, 104);
    int clicks = 0;
    screen.onLight = [&] (ui::Light) { ++clicks; };
    const auto solo = skin.screenLightBounds (screen.getLocalBounds(), ui::Light::solo).getCentre();

    struct Case { const char* what; juce::String name, message; juce::StringArray lines; int expected; };
    // The lights need a name and no message. A preview has a name too, but it also carries a
    // message, and that alone must switch the lights off.
    const Case cases[] {
        { "a sound", "KICK 1", {}, {}, 1 },
        { "message lines", {}, {}, { "LOOKING FOR YOUR", "NORVIK - DRUM KIT VOL. 8", "FOLDER..." }, 0 },
        { "no sound or a missing file", {}, {}, {}, 0 },
        { "a preview", "SNARE 2", "PREVIEW 05 E1", {}, 0 },
    };
    for (auto& c : cases)
    {
        ui::ScreenLook look;
        look.name = c.name;
        look.message = c.message;
        look.lines = c.lines;
        screen.setLook (look);
        clicks = 0;
        screen.mouseDown (mouseAt (screen, solo));
        EXPECT_EQ (clicks, c.expected) << c.what;
    }
}

TEST (ViewTooltips, LightsNameThemselvesAndThePadElsewhereGivesItsHint)
{
    test::RecordingSkin skin;
    ui::PadView pad (skin);
    pad.setBounds (0, 0, 67, 64);
    ui::ScreenView screen (skin);
    screen.setBounds (0, 0, 214, 104);

    struct Case { ui::Light light; const char* tooltip; };
    for (auto c : { Case { ui::Light::lock, "Lock: SHUFFLE KIT keeps this pad's sound" },
                    Case { ui::Light::mute, "Mute" }, Case { ui::Light::solo, "Solo" } })
    {
        // The tooltip follows the last mouse position, so the move has to come before
        // getTooltip().
        pad.mouseMove (mouseAt (pad, skin.padLightBounds (pad.padArea(), c.light).getCentre()));
        EXPECT_EQ (pad.getTooltip(), c.tooltip);
        screen.mouseMove (mouseAt (screen, skin.screenLightBounds (screen.getLocalBounds(), c.light).getCentre()));
        EXPECT_EQ (screen.getTooltip(), c.tooltip);
    }

    // The loop left the mouse on the solo light, so entering at a point off the lights must
    // replace "Solo" with the pad's hint. The screen has no hint of its own and must go back to
    // empty text.
    pad.mouseEnter (mouseAt (pad, { 5, 40 }));
    EXPECT_EQ (pad.getTooltip(), "Click: play and select.  Right-click: choose a sound");
    screen.mouseMove (mouseAt (screen, { 5, 60 }));
    EXPECT_EQ (screen.getTooltip(), "");
}

TEST (ViewLooks, RepaintOnlyWhenSomethingShownChanged)
{
    test::RecordingSkin skin;
    ui::PadView pad (skin);
    pad.setBounds (0, 0, 67, 64);
    pad.setVisible (true); // hidden components never repaint
    auto& padRepaints = test::RepaintProbe::attach (pad);
    // Drops whatever setting up has already recorded, so that the totals below count only repaints
    // caused by setLook().
    padRepaints.clear();

    ui::PadLook look;
    look.noteName = "C1";
    look.waveform = { 0.5f, 1.0f };
    pad.setLook (look);
    EXPECT_EQ (padRepaints.total(), 1);
    pad.setLook (look);
    EXPECT_EQ (padRepaints.total(), 1) << "the same look again";
    look.lit = true;
    pad.setLook (look);
    EXPECT_EQ (padRepaints.total(), 2) << "only lit changed";
    // The number of peaks stays at two, so this is noticed only if the values themselves are
    // compared.
    look.waveform[1] = 0.9f;
    pad.setLook (look);
    EXPECT_EQ (padRepaints.total(), 3) << "one peak changed";

    ui::ScreenView screen (skin);
    screen.setBounds (0, 0, 214, 104);
    screen.setVisible (true);
    auto& screenRepaints = test::RepaintProbe::attach (screen);
    screenRepaints.clear();
    ui::ScreenLook screenLook;
    screen.setLook (screenLook);
    EXPECT_EQ (screenRepaints.total(), 0) << "the empty look it starts with";
    screenLook.position = 0.25f;
    // Two calls with the same position, but one repaint: the second finds nothing changed.
    screen.setLook (screenLook);
    screen.setLook (screenLook);
    EXPECT_EQ (screenRepaints.total(), 1);
}

TEST (ViewPaint, PadDrawsLessItsGapAndTheScreenItsWholeBounds)
{
    test::RecordingSkin skin;
    ui::PadView pad (skin);
    ui::ScreenView screen (skin);
    // The image only gives the Graphics something to draw on. The check reads the skin's calls,
    // not pixels.
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);

    pad.setBounds (0, 0, 67, 64);
    pad.paint (g);
    // The gap takes 2 from each side length: 67 x 64 becomes 65 x 62. Here the height would be 1 -
    // 2 = -1, and the pad must pass 0 instead.
    pad.setBounds (0, 0, 2, 1);
    pad.paint (g);
    // The position in the parent must not show up in the drawing: the expected call starts at 0 0.
    screen.setBounds (19, 84, 214, 104);
    screen.paint (g);
    EXPECT_EQ (skin.calls.joinIntoString (";"), "drawPad 0 0 65 62 1;drawPad 0 0 0 0 1;drawScreen 0 0 214 104 ||");
}

namespace
{
// The id holds the index, so a picked "pack39" tells which card it came from.
std::vector<ui::PackCardLook> someCards (int n)
{
    std::vector<ui::PackCardLook> cards ((size_t) n);
    for (int i = 0; i < n; ++i)
        cards[(size_t) i].id = "pack" + juce::String (i);
    return cards;
}
}

TEST (PackShelfLayout, CardsFillTwoColumnsAndShrinkOnlyAsFarAsTheirTextAllows)
{
    test::RecordingSkin skin;
    ui::PackShelf shelf (skin);
    shelf.setBounds (0, 0, 310, 332);

    struct Case { int cards; int index; juce::Rectangle<int> bounds; };
    // Eight cards make four rows of 56 with gaps of 8, so the last starts at 20 + 3 * 64 = 212. A
    // fifth row at that height would end at 332, the shelf's bottom edge, so nine cards shrink to
    // 50 and the row starts at 20 + 4 * 58 = 252. Forty cards stay at 50 and run past the shelf:
    // 20 + 19 * 58 = 1122.
    for (auto c : { Case { 1, 0, { 8, 20, 143, 56 } }, Case { 8, 7, { 159, 212, 143, 56 } },
                    Case { 9, 8, { 8, 252, 143, 50 } }, Case { 10, 9, { 159, 252, 143, 50 } },
                    Case { 40, 39, { 159, 1122, 143, 50 } } })
    {
        shelf.setCards (someCards (c.cards));
        EXPECT_EQ (shelf.cardBounds (c.index), c.bounds) << c.cards << " cards";
        EXPECT_EQ (shelf.scrollOffset(), 0);
    }

    shelf.setCards (someCards (9));
    struct Hit { int x, y, index; };
    // Column one covers x 8 to 150 and column two starts at 159, so 151 to 158 belong to no card.
    // Rows are 50 high here, which puts y 76 in the gap between 70 and 77. The ninth card is alone
    // in its row, so the place to its right is empty.
    for (auto h : { Hit { 150, 30, 0 }, Hit { 151, 30, -1 }, Hit { 155, 30, -1 }, Hit { 158, 30, -1 },
                    Hit { 159, 30, 1 }, Hit { 8, 20, 0 }, Hit { 7, 20, -1 }, Hit { 8, 76, -1 }, Hit { 20, 260, 8 },
                    Hit { 200, 260, -1 } })
        EXPECT_EQ (shelf.cardIndexAt (h.x, h.y), h.index) << h.x << "," << h.y;

    shelf.setCards ({});
    EXPECT_EQ (shelf.cardIndexAt (20, 30), -1);
}

TEST (PackShelfLayout, ManyCardsScrollSoEveryPackCanBePicked)
{
    test::RecordingSkin skin;
    ui::PackShelf shelf (skin);
    shelf.setBounds (0, 0, 310, 332);
    shelf.setCards (someCards (40));
    juce::String picked;
    shelf.onPick = [&] (const ui::PackCardLook& card) { picked = card.id; };

    // The point is inside card 38's bounds, which start at 8,1122, but a card outside the visible
    // area can't be hit.
    EXPECT_EQ (shelf.cardIndexAt (20, 1130), -1) << "below the shelf";
    // Far past the end, so the offset has to be limited. The bottom check alone would also pass
    // for a card scrolled away above the shelf; the hit at its centre shows that the card is in
    // view.
    shelf.scrollTo (100000);
    const auto last = shelf.cardBounds (39);
    EXPECT_LE (last.getBottom(), shelf.cardArea().getBottom());
    EXPECT_GE (last.getHeight(), ui::PackShelf::minCardHeight);
    EXPECT_EQ (shelf.cardIndexAt (last.getCentreX(), last.getCentreY()), 39);
    shelf.mouseUp (mouseAt (shelf, last.getCentre()));
    EXPECT_EQ (picked, "pack39");

    // Cards scrolled under the title or the CLOSE row are out of reach.
    EXPECT_EQ (shelf.cardIndexAt (20, 5), -1);
    EXPECT_EQ (shelf.cardIndexAt (260, 320), -1);

    shelf.setCards (someCards (3));
    EXPECT_EQ (shelf.scrollOffset(), 0) << "new cards start at the top";
}

TEST (PackShelfMouse, HoverFollowsTheMouseAndPicksComeFromTheCardUnderIt)
{
    test::RecordingSkin skin;
    ui::PackShelf shelf (skin);
    shelf.setBounds (0, 0, 310, 332);
    shelf.setCards (someCards (3));
    std::vector<juce::String> picked;
    int closes = 0;
    shelf.onPick = [&] (const ui::PackCardLook& card) { picked.push_back (card.id); };
    shelf.onClose = [&] { ++closes; };

    // One digit per card in order, so "010" means that only the second card is hovered.
    auto hovered = [&shelf]
    {
        juce::String flags;
        for (auto& card : shelf.getCards())
            flags << (card.hovered ? "1" : "0");
        return flags;
    };

    shelf.mouseMove (mouseAt (shelf, { 200, 30 }));
    EXPECT_EQ (hovered(), "010");
    EXPECT_EQ (shelf.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    shelf.mouseMove (mouseAt (shelf, { 155, 30 }));
    EXPECT_EQ (hovered(), "000");
    EXPECT_EQ (shelf.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    // Three cards keep the height of 56, so the second row starts at 84 and this hovers the third
    // card. The exit then has a hover to clear.
    shelf.mouseMove (mouseAt (shelf, { 20, 90 }));
    shelf.mouseExit (mouseAt (shelf, { 400, 90 }));
    EXPECT_EQ (hovered(), "000");

    // The right button picks like the left one, and the release in the gap between the columns
    // picks nothing, which leaves exactly one entry.
    shelf.mouseUp (mouseAt (shelf, { 20, 90 }, juce::ModifierKeys::rightButtonModifier));
    shelf.mouseUp (mouseAt (shelf, { 155, 30 }));
    EXPECT_EQ (picked, std::vector<juce::String> { "pack2" });

    // The button is found by its place, so it has to stay the shelf's first child.
    auto* close = dynamic_cast<juce::Button*> (shelf.getChildComponent (0));
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getButtonText(), "CLOSE");
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (248, 312, 52, 15));
    // Called directly because triggerClick() only posts a message, and no message loop runs here
    // to deliver it.
    close->onClick();
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (picked.size(), 1u);
}

TEST (PackShelfKeys, EscapeAloneClosesAndEverythingElseGoesOn)
{
    test::RecordingSkin skin;
    ui::PackShelf shelf (skin);
    int closes = 0;
    // With nobody to tell, the key is reported as unused and can go on to other components.
    EXPECT_FALSE (shelf.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "no onClose yet";
    shelf.onClose = [&] { ++closes; };

    struct Case { juce::KeyPress key; bool used; };
    for (auto& c : { Case { juce::KeyPress (juce::KeyPress::escapeKey), true },
                     Case { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false },
                     Case { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false },
                     Case { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), false },
                     Case { juce::KeyPress ('a'), false } })
        EXPECT_EQ (shelf.keyPressed (c.key), c.used) << c.key.getTextDescription();
    // Of the five keys only the plain Escape may reach onClose; one with a modifier held is a
    // different key press.
    EXPECT_EQ (closes, 1);
    EXPECT_TRUE (shelf.getWantsKeyboardFocus());
}

TEST (PackShelfPaint, ThePanelThenEveryCardInOrder)
{
    test::RecordingSkin skin;
    ui::PackShelf shelf (skin);
    shelf.setBounds (0, 0, 310, 332);
    shelf.setCards (someCards (2));
    juce::Image image (juce::Image::ARGB, 310, 332, true);
    juce::Graphics g (image);
    shelf.paint (g);
    // The panel must come first or it would cover the cards. Calling paint() directly leaves out
    // child components, so the CLOSE button adds nothing here.
    EXPECT_EQ (skin.calls.joinIntoString (";"),
               "drawPanel 0 0 310 332 |CHOOSE A PACK| 0;drawPackCard 8 20 143 56 pack0;drawPackCard 159 20 143 56 pack1");
}
