#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qw::layers {

// The folders of src/ in the order they may depend on each other: a folder
// includes only from its own step or the steps below it.
//   engine < flow < persist, objects, fx < level < input < player < ui, progress < app
class LayerOrder {
public:
    // The step of a folder, from 0 for engine; none for a folder the order does not name.
    static std::optional<int> Step(const std::string& folder);
    // The order as written above.
    static std::string Describe();
};

// One #include that runs against the order.
struct LayerViolation {
    std::filesystem::path file;  // relative to the checked root
    int line = 0;
    std::string message;
};

// Reads every #include "folder/..." in the sources under root (src/) and
// reports each one that reaches a folder above the including one, and each
// source in a folder the order does not name.
std::vector<LayerViolation> CheckIncludes(const std::filesystem::path& root);

}  // namespace qw::layers
