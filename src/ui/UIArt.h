#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace qw {

class Texture;

// The interface's pictures, drawn in code at the pixel size they are shown
// at and kept: rounded panel bodies and their soft shadows (drawn as nine
// slices), and the icons. Icons are white on transparent and tinted by the
// widget that shows them.
class UIArt {
public:
    // A white rounded square of (2 * radius + 4) pixels; its corners of
    // radius + 1 are the nine-slice borders.
    static std::shared_ptr<Texture> Panel(int radius);
    // A black soft shadow for a panel of that corner radius, `softness`
    // pixels of fall-off around it; borders are radius + softness.
    static std::shared_ptr<Texture> Shadow(int radius, int softness);
    // An icon by name at `size` pixels square; nullptr for a name not drawn.
    static std::shared_ptr<Texture> Icon(const std::string& name, int size);
    static bool HasIcon(const std::string& name);
    // The icon that means the same in a mirrored layout: arrows that point
    // the way forward or back turn round, everything else stays.
    static const std::string& Mirror(const std::string& name);

    static void Clear();

private:
    static std::map<std::pair<std::string, int>, std::shared_ptr<Texture>> s_cache;
};

}  // namespace qw
