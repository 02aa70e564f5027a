// Writes the synthesized demo pack, so that a newcomer without a pack hears the instrument:
//   make_demo_pack <folder>          writes the pack below <folder>
//   make_demo_pack <folder> --use    also makes it the Vol. 8 folder in use, but only when the
//                                    user has no usable Vol. 8 folder of their own
//   make_demo_pack <folder> --starter  writes the starter kit instead
#include "core/PackSettings.h"
#include "library/Vol8Folder.h"
#include "support/DemoPack.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: make_demo_pack <folder> [--use | --starter]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto root = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const bool use = argc > 2 && juce::String (argv[2]) == "--use";

    if (argc > 2 && juce::String (argv[2]) == "--starter")
        return test::writeStarterPack (root) != juce::File() ? 0 : 1;

    const auto sounds = library::findVol8In (root);
    const auto folder = sounds != juce::File() ? sounds : test::writeDemoPack (root);

    if (folder == juce::File())
    {
        std::cerr << "make_demo_pack: could not write the demo pack below " << root.getFullPathName() << "\n";
        return 1;
    }

    if (use && ! library::isVol8SoundsFolder (packsettings::currentVol8Folder()))
    {
        packsettings::saveOneShotsFolder (folder);
        std::cout << "Using the demo pack in " << folder.getFullPathName() << "\n";
    }

    return 0;
}
