/*
 * Loads libX11 at run time, and through it replaces the X error handler or copies part of a root
 * window into a JUCE image. Entry points are looked up by name in one shared library handle, and a
 * failed lookup ends in false or a null image. A grab uses a display connection of its own, closed
 * before it returns.
 */
#include "XScreen.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

namespace test
{
namespace
{
void* libX11()
{
    // Loaded on the first call and kept for the process; a failed load is kept too, so later calls
    // get null without another try.
    static void* handle = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    return handle;
}

template <typename Function>
Function* symbol (const char* name)
{
    auto* library = libX11();
    return library != nullptr ? reinterpret_cast<Function*> (dlsym (library, name)) : nullptr;
}

int ignoreError (Display*, XErrorEvent*) { return 0; }
}

bool installXErrorHandler()
{
    auto* setHandler = symbol<decltype (XSetErrorHandler)> ("XSetErrorHandler");
    if (setHandler == nullptr)
        return false;
    setHandler (ignoreError);
    return true;
}

juce::Image grabScreen (const juce::String& displayName, juce::Rectangle<int> area)
{
    auto* open = symbol<decltype (XOpenDisplay)> ("XOpenDisplay");
    auto* close = symbol<decltype (XCloseDisplay)> ("XCloseDisplay");
    auto* root = symbol<decltype (XDefaultRootWindow)> ("XDefaultRootWindow");
    auto* getImage = symbol<decltype (XGetImage)> ("XGetImage");
    if (open == nullptr || close == nullptr || root == nullptr || getImage == nullptr || area.isEmpty())
        return {};

    auto* display = open (displayName.toRawUTF8());
    if (display == nullptr)
        return {};

    juce::Image result;
    if (auto* image = getImage (display, root (display), area.getX(), area.getY(), (unsigned) area.getWidth(),
                                (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        if (image->bits_per_pixel == 32)
        {
            result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
            for (int y = 0; y < area.getHeight(); ++y)
            {
                // Rows lie bytes_per_line apart, which may include padding, so the start of a row
                // cannot be worked out from the width.
                const auto* row = reinterpret_cast<const juce::uint32*> (image->data + y * image->bytes_per_line);
                for (int x = 0; x < area.getWidth(); ++x)
                    result.setPixelAt (x, y, juce::Colour (0xff000000 | (row[x] & 0xffffff)));
            }
        }
        // XDestroyImage is a macro that calls this same pointer, so there is no symbol to look up
        // for it.
        image->f.destroy_image (image);
    }

    close (display);
    return result;
}

bool showsInk (const juce::Image& grab)
{
    // The top left pixel is the reference; a null image has no pixels, so the loops do not run.
    for (int y = 0; y < grab.getHeight(); ++y)
        for (int x = 0; x < grab.getWidth(); ++x)
            if (grab.getPixelAt (x, y) != grab.getPixelAt (0, 0))
                return true;

    return false;
}
}
