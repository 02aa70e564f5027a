// The built standalone program, run the way a user runs it: its home folder a temporary one
// with a null ALSA device, under a private X server or with no display at all, and quit by
// the signals a session manager or a terminal sends.
#include "ProgramRun.h"
#include "XScreen.h"
#include "support/DemoPack.h"
#include "support/NoSkips.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{
juce::String programPath;

// With DISPLAY unset JUCE tries ":0", which may be another test's Xvfb: "no display" is a
// display number no server ever takes (Xvfb's -displayfd picks the lowest free one).
const juce::String noDisplay = ":59999";

using Settings = std::map<juce::String, juce::String>;

// The keys and values of an XML property file; empty when it is missing or not one.
Settings readSettings (const juce::File& file)
{
    Settings values;
    const auto xml = juce::parseXML (file.loadFileAsString());

    if (xml == nullptr || ! xml->hasTagName ("PROPERTIES"))
        return values;

    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        values[value->getStringAttribute ("name")] = value->getFirstChildElement() != nullptr
            ? value->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
            : value->getStringAttribute ("val");

    return values;
}

bool writeSettings (const juce::File& file, const Settings& values)
{
    juce::XmlElement xml ("PROPERTIES");

    for (auto& [key, value] : values)
    {
        auto* child = xml.createNewChildElement ("VALUE");
        child->setAttribute ("name", key);
        child->setAttribute ("val", value);
    }

    return file.getParentDirectory().createDirectory() && xml.writeTo (file);
}

// "filterState" holds the processor's binary state in JUCE's base-64 text.
std::unique_ptr<juce::XmlElement> decodeState (const juce::String& text)
{
    juce::MemoryBlock data;
    if (! data.fromBase64Encoding (text) || data.isEmpty())
        return {};

    return juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
}

juce::String encodeState (const juce::XmlElement& state)
{
    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary (state, data);
    return data.toBase64Encoding();
}

juce::String parameterValue (const juce::XmlElement& state, const juce::String& id)
{
    for (auto* param : state.getChildWithTagNameIterator ("PARAM"))
        if (param->getStringAttribute ("id") == id)
            return param->getStringAttribute ("value");

    return {};
}

// The state the program saved, with one parameter changed: what a user's tweak leaves behind.
juce::String stateWithParameter (const juce::String& savedState, const juce::String& id, const juce::String& value)
{
    auto state = decodeState (savedState);
    if (state == nullptr)
        return {};

    for (auto* param : state->getChildWithTagNameIterator ("PARAM"))
        if (param->getStringAttribute ("id") == id)
            param->setAttribute ("value", value);

    return encodeState (*state);
}

struct StandaloneTest : testing::Test
{
    test::TempHome home;
    juce::File settingsFile = home / ".config/Norvik/ZTR-1/Standalone.settings";
    juce::File legacyFile = home / ".config/Application Support/Brindle.settings";
    juce::File logFile = home / "program.log";

    void SetUp() override
    {
        ASSERT_TRUE (juce::File (programPath).existsAsFile()) << "run with --program=<path of ZTR-1>";
        ASSERT_TRUE (home.get().isDirectory());
        // The only sound card here: ALSA's null device, which takes whatever is written to it.
        ASSERT_TRUE ((home / ".asoundrc").replaceWithText ("pcm.!default { type null }\n"));
    }

    std::map<juce::String, juce::String> environment (const juce::String& display) const
    {
        std::map<juce::String, juce::String> env { { "HOME", home.get().getFullPathName() },
                                                   { "PATH", juce::SystemStats::getEnvironmentVariable ("PATH", {}) },
                                                   { "JACK_NO_START_SERVER", "1" } };
        env["DISPLAY"] = display.isNotEmpty() ? display : noDisplay;
        return env;
    }

    juce::String log() const { return logFile.loadFileAsString(); }

    // Starts the program (through launcher, when given, as nohup does) and waits until it
    // listens for the quit signals.
    bool start (test::ChildProcess& program, const juce::String& display,
                std::map<juce::String, juce::String> extraEnvironment = {}, juce::StringArray launcher = {})
    {
        auto env = environment (display);
        for (auto& [name, value] : extraEnvironment)
            env[name] = value;
        launcher.add (programPath);

        if (! program.start (launcher, env, logFile))
            return false;

        return test::waitUntil ([&] { return ! program.isRunning() || test::catchesSignal (program.pid(), SIGTERM); }, 15000)
               && program.isRunning();
    }

    // Sends sig and expects the program to end by itself, with success.
    void quitBySignal (test::ChildProcess& program, int sig)
    {
        ASSERT_TRUE (program.signal (sig));

        int status = 0;
        ASSERT_TRUE (program.waitForExit (15000, status)) << "did not quit on signal " << sig << "\n" << log();
        ASSERT_TRUE (WIFEXITED (status)) << "ended by signal " << WTERMSIG (status) << "\n" << log();
        EXPECT_EQ (WEXITSTATUS (status), 0) << log();
    }

    // One whole run: start, quit by signal, return the settings left behind.
    Settings run (const juce::String& display, int sig = SIGTERM)
    {
        test::ChildProcess program;
        EXPECT_TRUE (start (program, display)) << log();
        quitBySignal (program, sig);
        return readSettings (settingsFile);
    }
};

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    if (! a.isValid() || ! b.isValid())
        return -1;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

// Where the editor's canvas lies on the screen at MEDIUM, two pixels to a canvas unit.
struct CanvasOnScreen
{
    juce::Point<int> origin;

    juce::Rectangle<int> area (juce::Rectangle<int> units) const { return units * 2 + origin; }
};

// Places on the canvas, in its units.
const juce::Rectangle<int> driveKnob { 183, 286, 28, 28 };
const juce::Rectangle<int> driveValue { 167, 328, 60, 7 };
const juce::Rectangle<int> firstPad { 263, 277, 65, 62 };
// The screen's waveform below its centre line: only a loaded sound's bars are drawn there.
const juce::Rectangle<int> screenWaveform { 28, 141, 196, 18 };
// Shown on the screen while no Vol. 8 sounds are found.
const juce::Rectangle<int> findVol8Button { 28, 162, 128, 17 };

struct StandaloneWindowTest : StandaloneTest
{
    std::unique_ptr<test::VirtualDisplay> display;

    void SetUp() override
    {
        StandaloneTest::SetUp();
        display = std::make_unique<test::VirtualDisplay> (home / "xvfb.log");
        ASSERT_TRUE (display->isRunning()) << "Xvfb did not start\n" << (home / "xvfb.log").loadFileAsString();
    }

    void TearDown() override { display.reset(); }

    void keepMediumSize()
    {
        ASSERT_TRUE (writeSettings (home / ".config/Norvik/ZTR-1/Settings.xml", { { "windowSize", "MEDIUM" } }));
    }

    juce::Image grab (juce::Rectangle<int> area) const { return test::grabScreen (display->displayName(), area); }

    bool isShown (const juce::String& title) const
    {
        return display->xdotool ({ "search", "--onlyvisible", "--name", title }).isNotEmpty();
    }

    std::map<juce::String, int> windowGeometry (const juce::String& window) const
    {
        std::map<juce::String, int> values;
        for (auto& line : juce::StringArray::fromLines (display->xdotool ({ "getwindowgeometry", "--shell", window })))
            if (line.contains ("="))
                values[line.upToFirstOccurrenceOf ("=", false, false)] = line.fromFirstOccurrenceOf ("=", false, false).getIntValue();
        return values;
    }

    // Waits until the program's window is mapped at the kept MEDIUM size (1160 x 720 on this
    // 1280 x 1024 screen, below the window's title bar) and tells where its canvas is.
    std::optional<CanvasOnScreen> waitForCanvas() const
    {
        juce::String window;
        if (! test::waitUntil ([&]
            {
                window = display->xdotool ({ "search", "--onlyvisible", "--name", "^ZTR-1$" }).trim();
                return window.isNotEmpty();
            }, 15000))
        {
            ADD_FAILURE() << "the window was never shown\n" << log();
            return {};
        }

        auto geometry = windowGeometry (window);
        const auto border = (geometry["WIDTH"] - 1160) / 2;
        const auto titleBar = geometry["HEIGHT"] - 720 - 2 * border;
        if (border < 0 || border > 8 || titleBar < 0 || titleBar > 60)
        {
            ADD_FAILURE() << "not the kept size: " << geometry["WIDTH"] << " x " << geometry["HEIGHT"];
            return {};
        }

        return CanvasOnScreen { { geometry["X"] + border, geometry["Y"] + border + titleBar } };
    }

    // Double-clicks DRIVE, which turns it off, and waits until the value under the knob is
    // drawn anew. The value the program started with is on screen first. A window that has
    // only just been mapped may miss a click; the double-click means the same each time.
    bool doubleClickDrive (const CanvasOnScreen& canvas) const
    {
        const auto valueArea = canvas.area (driveValue);
        juce::Image shown;
        if (! test::waitUntil ([&] { return test::showsInk (shown = grab (valueArea)); }, 10000))
        {
            ADD_FAILURE() << "no drive value was drawn";
            return false;
        }

        const auto knob = canvas.area (driveKnob).getCentre();
        const bool redrawn = test::waitUntil ([&]
        {
            display->xdotool ({ "mousemove", juce::String (knob.x), juce::String (knob.y), "click", "--repeat", "2", "1" });
            return test::waitUntil ([&] { return differingPixels (shown, grab (valueArea)) > 0; }, 1000);
        }, 10000);

        if (! redrawn)
            ADD_FAILURE() << "the drive value did not change on a double-click";
        return redrawn;
    }

    // The Options button sits at the left of the title bar of a window at (100, 100); its menu
    // is a modal component. A window that has only just been mapped may miss the first click.
    bool openOptionsMenu() const
    {
        const bool opened = test::waitUntil ([&]
        {
            display->xdotool ({ "mousemove", "120", "110", "click", "1" });
            return test::waitUntil ([&] { return isShown ("^menu$"); }, 1000);
        }, 8000);

        if (! opened)
            ADD_FAILURE() << "the Options menu did not open";
        return opened;
    }
};

juce::String savedDrive (const Settings& settings)
{
    const auto state = decodeState (settings.count ("filterState") ? settings.at ("filterState") : juce::String());
    return state != nullptr ? parameterValue (*state, "clip_drive") : "(no state)";
}
}

TEST_F (StandaloneWindowTest, SettingsFileLivesInTheDataFolderWithTheHoldersKeys)
{
    const auto settings = run (display->displayName());

    ASSERT_TRUE (settingsFile.existsAsFile()) << log();

    for (auto* key : { "audioSetup", "shouldMuteInput", "filterState", "windowX", "windowY" })
        EXPECT_EQ (settings.count (key), 1u) << key;

    const auto state = decodeState (settings.at ("filterState"));
    ASSERT_NE (state, nullptr);
    EXPECT_TRUE (state->hasTagName ("BrindleState"));
    EXPECT_EQ (state->getIntAttribute ("stateVersion"), 2);

    // Nowhere else: not JUCE's Linux default, not beside the home folder.
    EXPECT_FALSE ((home / ".config/ZTR-1.settings").exists());
    EXPECT_FALSE ((home / "Norvik").exists());
    EXPECT_FALSE ((home / ".config/Standalone.settings").exists());
}

TEST_F (StandaloneWindowTest, StateChangedBeforeAQuitSignalIsSavedAndTheRestoredOneWasShown)
{
    if (! test::isOnPath ("xdotool"))
        GTEST_SKIP() << "xdotool is needed to click the window";

    keepMediumSize();
    auto settings = run (display->displayName());
    ASSERT_EQ (settings.count ("filterState"), 1u) << log();
    settings["filterState"] = stateWithParameter (settings["filterState"], "clip_drive", "42.5");

    // The session manager's SIGTERM, Ctrl-C's SIGINT and the closed terminal's SIGHUP.
    for (const int sig : { SIGTERM, SIGINT, SIGHUP })
    {
        SCOPED_TRACE (testing::Message() << "signal " << sig);
        ASSERT_TRUE (writeSettings (settingsFile, settings));

        test::ChildProcess program;
        ASSERT_TRUE (start (program, display->displayName())) << log();
        const auto canvas = waitForCanvas();
        ASSERT_TRUE (canvas.has_value());
        // The value drawn changes only if the restored 42.5 was shown in place of off.
        ASSERT_TRUE (doubleClickDrive (*canvas));

        quitBySignal (program, sig);
        EXPECT_EQ (savedDrive (readSettings (settingsFile)), juce::String ("0.0")) << log();
    }
}

TEST_F (StandaloneWindowTest, WindowPositionRoundTrips)
{
    auto settings = run (display->displayName());
    ASSERT_EQ (settings.count ("windowX"), 1u) << log();

    // Somewhere other than where a first start puts it (the centre of the screen).
    settings["windowX"] = "37";
    settings["windowY"] = "61";
    ASSERT_TRUE (writeSettings (settingsFile, settings));

    const auto after = run (display->displayName());
    EXPECT_EQ (after.count ("windowX") ? after.at ("windowX") : "", "37");
    EXPECT_EQ (after.count ("windowY") ? after.at ("windowY") : "", "61");
}

TEST_F (StandaloneWindowTest, QuitWithAMenuOpenClosesItFirstAndStillSavesTheState)
{
    if (! test::isOnPath ("xdotool"))
        GTEST_SKIP() << "xdotool is needed to click the window";

    keepMediumSize();
    auto settings = run (display->displayName());
    settings["filterState"] = stateWithParameter (settings["filterState"], "clip_drive", "12.5");
    settings["windowX"] = "100";
    settings["windowY"] = "100";
    ASSERT_TRUE (writeSettings (settingsFile, settings));

    test::ChildProcess program;
    ASSERT_TRUE (start (program, display->displayName())) << log();
    const auto canvas = waitForCanvas();
    ASSERT_TRUE (canvas.has_value());
    ASSERT_TRUE (doubleClickDrive (*canvas));
    ASSERT_TRUE (openOptionsMenu());

    quitBySignal (program, SIGTERM);
    EXPECT_EQ (savedDrive (readSettings (settingsFile)), juce::String ("0.0"));
}

TEST_F (StandaloneWindowTest, AChangeReachesTheSettingsFileAfterTheDelayWhileTheProgramRuns)
{
    if (! test::isOnPath ("xdotool"))
        GTEST_SKIP() << "xdotool is needed to click the window";

    auto settings = run (display->displayName());
    ASSERT_EQ (settings.count ("filterState"), 1u) << log();
    settings["windowX"] = "100";
    settings["windowY"] = "100";
    ASSERT_TRUE (writeSettings (settingsFile, settings));

    test::ChildProcess program;
    ASSERT_TRUE (start (program, display->displayName())) << log();
    ASSERT_TRUE (test::waitUntil ([&] { return isShown ("^ZTR-1$"); }, 15000)) << log();
    ASSERT_TRUE (openOptionsMenu());

    // "Reset to default state", the menu's last item, takes the saved state out of the
    // settings. A click that comes too soon after the menu opened is not taken.
    const auto menu = display->xdotool ({ "search", "--onlyvisible", "--name", "^menu$" }).trim();
    auto geometry = windowGeometry (menu);
    const auto x = juce::String (geometry["X"] + geometry["WIDTH"] / 2);
    const auto y = juce::String (geometry["Y"] + geometry["HEIGHT"] - 8);
    // The delay runs from the click the menu took, the last one: a clock started at an earlier
    // attempt would count the retries as part of it. Read just before that click is sent, it
    // can only come out long by the time xdotool takes to send it.
    juce::uint32 takenClick = 0;
    ASSERT_TRUE (test::waitUntil ([&]
    {
        takenClick = juce::Time::getMillisecondCounter();
        display->xdotool ({ "mousemove", x, y, "click", "1" });
        return test::waitUntil ([&] { return ! isShown ("^menu$"); }, 400);
    }, 8000)) << "the menu item was not taken";

    // Saved on its own 3 s after the change, with the program still running.
    ASSERT_TRUE (test::waitUntil ([&] { return readSettings (settingsFile).count ("filterState") == 0; }, 20000))
        << "the change never reached the file\n" << log();
    const auto savedAfter = juce::Time::getMillisecondCounter() - takenClick;
    EXPECT_TRUE (program.isRunning());
    EXPECT_GE (savedAfter, 2500u) << "saved sooner than the delay";

    quitBySignal (program, SIGTERM);
}

TEST_F (StandaloneWindowTest, TwoCopiesRunSideBySideOnOneSettingsFile)
{
    test::ChildProcess first, second;
    ASSERT_TRUE (start (first, display->displayName())) << log();
    ASSERT_TRUE (start (second, display->displayName())) << log();

    quitBySignal (first, SIGTERM);
    quitBySignal (second, SIGTERM);

    EXPECT_EQ (readSettings (settingsFile).count ("filterState"), 1u);
}

TEST_F (StandaloneTest, WithoutADisplayTheHolderAloneRunsAudio)
{
    ASSERT_FALSE (juce::File ("/tmp/.X11-unix/X" + noDisplay.substring (1)).exists());

    test::ChildProcess program;
    ASSERT_TRUE (start (program, {})) << log();

    // The holder opened the null device: its audio thread is running.
    EXPECT_TRUE (test::waitUntil ([&] { return test::hasThreadNamed (program.pid(), "JUCE ALSA"); }, 10000)) << log();

    quitBySignal (program, SIGTERM);

    const auto settings = readSettings (settingsFile);
    EXPECT_EQ (settings.count ("filterState"), 1u);
    EXPECT_EQ (settings.count ("audioSetup"), 1u);
    EXPECT_EQ (settings.count ("windowX"), 0u) << "no window was expected";
}

TEST_F (StandaloneTest, StartedUnderNohupItStaysDeafToTheTerminalClosing)
{
    test::ChildProcess program;
    ASSERT_TRUE (start (program, {}, {}, { "nohup" })) << log();
    // Running audio: the program has long set up its signal handling.
    ASSERT_TRUE (test::waitUntil ([&] { return test::hasThreadNamed (program.pid(), "JUCE ALSA"); }, 10000)) << log();

    EXPECT_TRUE (test::ignoresSignal (program.pid(), SIGHUP)) << "nohup's choice was undone";
    EXPECT_FALSE (test::catchesSignal (program.pid(), SIGHUP)) << "SIGHUP would end it";
    EXPECT_TRUE (test::catchesSignal (program.pid(), SIGINT)) << "the other quit signals are still heard";

    quitBySignal (program, SIGTERM);
}

TEST_F (StandaloneTest, AudioSetUpIsReadAndWrittenBack)
{
    const juce::String setup = "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"Default ALSA Output\" "
                               "audioInputDeviceName=\"\" audioDeviceRate=\"48000\" audioDeviceBufferSize=\"480\"/>";
    ASSERT_TRUE (writeSettings (settingsFile, { { "audioSetup", setup }, { "shouldMuteInput", "0" } }));

    const auto after = run ({});
    const auto saved = juce::parseXML (after.count ("audioSetup") ? after.at ("audioSetup") : juce::String());
    ASSERT_NE (saved, nullptr) << log();
    EXPECT_EQ (saved->getStringAttribute ("deviceType"), "ALSA");
    EXPECT_EQ (saved->getStringAttribute ("audioOutputDeviceName"), "Default ALSA Output");
    EXPECT_EQ (saved->getIntAttribute ("audioDeviceBufferSize"), 480);
    EXPECT_EQ (after.at ("shouldMuteInput"), "0");
}

TEST_F (StandaloneTest, AJackSetUpMakesTheProgramAJackClient)
{
    const auto serverName = "ztr-test-" + juce::String (getpid());
    test::JackServer jack (serverName, home / "jackd.log");

    if (! jack.isRunning())
        GTEST_SKIP() << "no JACK server could be started\n" << (home / "jackd.log").loadFileAsString();

    ASSERT_TRUE (writeSettings (settingsFile, { { "audioSetup", "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" "
                                                                "audioInputDeviceName=\"system\"/>" } }));

    test::ChildProcess program;
    ASSERT_TRUE (start (program, {}, { { "JACK_DEFAULT_SERVER", serverName } })) << log();
    EXPECT_TRUE (test::waitUntil ([&] { return jack.ports().joinIntoString (" ").contains ("ZTR-1:"); }, 10000))
        << jack.ports().joinIntoString (" ") << "\n" << log();

    quitBySignal (program, SIGTERM);

    const auto after = readSettings (settingsFile);
    const auto saved = juce::parseXML (after.count ("audioSetup") ? after.at ("audioSetup") : juce::String());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("deviceType"), "JACK");
}

TEST_F (StandaloneTest, FirstStartCopiesTheLegacySettingsOnce)
{
    // A state written by the earlier release, with a drive the default never has.
    auto legacy = run ({});
    legacy["filterState"] = stateWithParameter (legacy["filterState"], "clip_drive", "33.3");
    ASSERT_TRUE (settingsFile.deleteFile());
    ASSERT_TRUE (writeSettings (legacyFile, legacy));
    const auto legacyText = legacyFile.loadFileAsString();

    const auto first = run ({});
    const auto state = decodeState (first.count ("filterState") ? first.at ("filterState") : juce::String());
    ASSERT_NE (state, nullptr) << log();
    EXPECT_EQ (parameterValue (*state, "clip_drive"), "33.3");
    EXPECT_EQ (legacyFile.loadFileAsString(), legacyText) << "the legacy file must stay as it was";

    // Once there is a settings file of our own, the legacy one is never read again.
    auto ours = first;
    ours["filterState"] = stateWithParameter (ours["filterState"], "clip_drive", "5");
    ASSERT_TRUE (writeSettings (settingsFile, ours));

    const auto second = run ({});
    const auto secondState = decodeState (second.count ("filterState") ? second.at ("filterState") : juce::String());
    ASSERT_NE (secondState, nullptr);
    EXPECT_EQ (parameterValue (*secondState, "clip_drive"), "5");
}

TEST_F (StandaloneTest, ALegacyPathThatIsNotARegularFileIsIgnored)
{
    // Opening a FIFO for reading blocks until a writer comes: the program must never start
    // by waiting on one.
    ASSERT_TRUE (legacyFile.getParentDirectory().createDirectory());
    ASSERT_EQ (mkfifo (legacyFile.getFullPathName().toRawUTF8(), 0600), 0);

    const auto settings = run ({});
    EXPECT_EQ (settings.count ("filterState"), 1u) << log();
}

TEST_F (StandaloneTest, DamagedSettingsStartEmptyAndAreRewrittenOnQuit)
{
    // A processing instruction inside the root made JUCE's parser spin for ever: the program
    // ran at full load and never heard the quit signal.
    const juce::String damaged = "<PROPERTIES><?x y?><VALUE name=\"leftOver\" val=\"0\"/></PROPERTIES>";

    for (const auto& where : { settingsFile, legacyFile })
    {
        SCOPED_TRACE (where.getFullPathName());
        settingsFile.deleteFile();
        legacyFile.deleteFile();
        ASSERT_TRUE (where.getParentDirectory().createDirectory());
        ASSERT_TRUE (where.replaceWithText (damaged));

        const auto settings = run ({});
        EXPECT_EQ (settings.count ("filterState"), 1u) << log();
        EXPECT_EQ (settings.count ("leftOver"), 0u) << "nothing of the refused file is kept";
        EXPECT_NE (juce::parseXML (settingsFile.loadFileAsString()), nullptr);
    }
}

TEST_F (StandaloneTest, SettingsATextEditorSavedAreReadAndKept)
{
    // Text editors save with a byte-order mark, or in UTF-16 after one.
    auto settings = run ({});
    settings["filterState"] = stateWithParameter (settings["filterState"], "clip_drive", "33.3");
    ASSERT_TRUE (writeSettings (settingsFile, settings));
    const auto text = settingsFile.loadFileAsString();

    const auto utf16BigEndian = [] (const juce::String& t)
    {
        juce::MemoryOutputStream out;
        out.writeShortBigEndian ((short) 0xfeff);
        const auto units = t.toUTF16();
        for (size_t i = 0; units.getAddress()[i] != 0; ++i)
            out.writeShortBigEndian ((short) units.getAddress()[i]);
        return out.getMemoryBlock();
    };
    const auto utf16LittleEndian = [] (const juce::String& t)
    {
        juce::MemoryOutputStream out;
        out.writeText (t, true, true, nullptr);
        return out.getMemoryBlock();
    };
    const auto utf8WithMark = [] (const juce::String& t)
    {
        juce::MemoryOutputStream out;
        out.write ("\xef\xbb\xbf", 3);
        out << t;
        return out.getMemoryBlock();
    };

    for (const auto& [what, bytes] : { std::pair { "UTF-8 with a byte-order mark", utf8WithMark (text) },
                                       std::pair { "UTF-16, little-endian", utf16LittleEndian (text.replace ("UTF-8", "UTF-16")) },
                                       std::pair { "UTF-16, big-endian", utf16BigEndian (text.replace ("UTF-8", "UTF-16")) } })
    {
        SCOPED_TRACE (what);
        ASSERT_TRUE (settingsFile.replaceWithData (bytes.getData(), bytes.getSize()));

        const auto after = run ({});
        const auto state = decodeState (after.count ("filterState") ? after.at ("filterState") : juce::String());
        ASSERT_NE (state, nullptr) << log();
        EXPECT_EQ (parameterValue (*state, "clip_drive"), juce::String ("33.3"));
        EXPECT_EQ (after.count ("audioSetup"), 1u);
    }
}

TEST_F (StandaloneTest, ASettingsSaveThatFailsKeepsTheOldFileAndLeavesNoTemporary)
{
    // Without "audioSetup" the program has something to write when it quits. Under a file-size
    // limit of 0 every write fails, for root too (permissions would not stop root).
    auto settings = run ({});
    ASSERT_EQ (settings.erase ("audioSetup"), 1u) << log();
    const auto folder = settingsFile.getParentDirectory();
    const auto entries = [&]
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());
        names.sort (false);
        return names.joinIntoString (", ");
    };

    for (const bool limited : { false, true })
    {
        SCOPED_TRACE (limited ? "writes fail" : "writes succeed");
        ASSERT_TRUE (writeSettings (settingsFile, settings));
        const auto before = settingsFile.loadFileAsString();
        const auto entriesBefore = entries();

        juce::StringArray command { programPath };
        if (limited)
            command = { "/bin/sh", "-c", "ulimit -f 0 && trap '' XFSZ && exec \"$0\"", programPath };

        test::ChildProcess program;
        ASSERT_TRUE (program.start (command, environment ({}), logFile));
        ASSERT_TRUE (test::waitUntil ([&] { return ! program.isRunning() || test::catchesSignal (program.pid(), SIGTERM); }, 15000));
        quitBySignal (program, SIGTERM);

        if (limited)
        {
            EXPECT_EQ (settingsFile.loadFileAsString(), before);
            EXPECT_EQ (entries(), entriesBefore);
        }
        else
        {
            EXPECT_EQ (readSettings (settingsFile).count ("audioSetup"), 1u) << "the program wrote nothing to fail at";
        }
    }
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    test::failSkipsWhenAsked();

    for (int i = 1; i < argc; ++i)
        if (juce::String (argv[i]).startsWith ("--program="))
            programPath = juce::String (argv[i]).fromFirstOccurrenceOf ("=", false, false);

    return RUN_ALL_TESTS();
}

TEST_F (StandaloneWindowTest, OpensAtTheKeptSizeAndAClickedPadPlaysAndLights)
{
    if (! test::isOnPath ("xdotool"))
        GTEST_SKIP() << "xdotool is needed to click the window";

    keepMediumSize();
    ASSERT_NE (test::writeDemoPack (home / "Music"), juce::File());

    test::ChildProcess program;
    ASSERT_TRUE (start (program, display->displayName())) << log();
    const auto canvas = waitForCanvas();
    ASSERT_TRUE (canvas.has_value());

    // Pad 1 is the selected pad, so the mouse over it changes nothing on it.
    const auto pad = canvas->area (firstPad);
    display->xdotool ({ "mousemove", juce::String (pad.getCentreX()), juce::String (pad.getCentreY()) });

    // Pad 1's sound is loaded once the screen shows its waveform.
    ASSERT_TRUE (test::waitUntil ([&] { return test::showsInk (grab (canvas->area (screenWaveform))); }, 15000))
        << "the kit never loaded\n" << log();
    const auto before = grab (pad);
    ASSERT_TRUE (before.isValid());

    // The audio thread counts the hit; the editor's next ticks light the pad for about 120 ms.
    display->xdotool ({ "click", "1" });
    EXPECT_TRUE (test::waitUntil ([&] { return differingPixels (before, grab (pad)) > 100; }, 10000))
        << "the pad never lit\n" << log();
    EXPECT_TRUE (test::waitUntil ([&] { return differingPixels (before, grab (pad)) == 0; }, 10000))
        << "the light never went out";

    quitBySignal (program, SIGTERM);
}

// A host that starts plug-ins with its own libraries on LD_LIBRARY_PATH can make zenity die at
// once with a symbol lookup error: the folder button must still open a chooser, the
// instrument's own.
TEST_F (StandaloneWindowTest, AChooserProgramThatDiesAtStartGivesWayToTheInstrumentsOwnBrowser)
{
    if (! test::isOnPath ("xdotool"))
        GTEST_SKIP() << "xdotool is needed to click the window";

    keepMediumSize();
    const auto programs = home / "bin";
    const auto runs = home / "zenity-runs.txt";
    ASSERT_TRUE (programs.createDirectory());
    const juce::String zenity ("#!/bin/sh\n"
                               "echo ran >> '" + runs.getFullPathName() + "'\n"
                               "echo 'zenity: symbol lookup error: libgtk-3.so.0: undefined symbol' >&2\n"
                               "exit 127\n");
    ASSERT_TRUE (programs.getChildFile ("zenity").replaceWithText (zenity, false, false, "\n"));
    ASSERT_TRUE (programs.getChildFile ("zenity").setExecutePermission (true));

    // No pack anywhere: the screen offers FIND VOL. 8 FOLDER.
    test::ChildProcess program;
    const auto path = programs.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ASSERT_TRUE (start (program, display->displayName(), { { "PATH", path } })) << log();
    const auto canvas = waitForCanvas();
    ASSERT_TRUE (canvas.has_value());
    const auto button = canvas->area (findVol8Button);
    ASSERT_TRUE (test::waitUntil ([&] { return test::showsInk (grab (button)); }, 15000)) << "no folder button\n" << log();

    // A window that has only just been mapped may miss a click; one taken while zenity runs
    // or the browser is open opens nothing more.
    const bool shown = test::waitUntil ([&]
    {
        display->xdotool ({ "mousemove", juce::String (button.getCentreX()), juce::String (button.getCentreY()), "click", "1" });
        return test::waitUntil ([&] { return isShown ("^Folder browser$"); }, 1500);
    }, 10000);
    EXPECT_TRUE (shown) << "no chooser opened\n" << log();
    EXPECT_EQ (juce::StringArray::fromLines (runs.loadFileAsString().trim()).size(), 1) << log();

    quitBySignal (program, SIGTERM);
}
