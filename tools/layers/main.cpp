// quillowa-layers SRC_DIR: fails, naming file and line, on every #include
// under SRC_DIR that runs against the layer order.
#include <iostream>

#include "layers/LayerOrder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quillowa-layers SRC_DIR\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "quillowa-layers: " << root.string() << " is not a folder\n";
        return 2;
    }
    const auto violations = qw::layers::CheckIncludes(root);
    for (const auto& v : violations) {
        std::cerr << (root / v.file).string() << ":" << v.line << ": " << v.message << "\n";
    }
    if (!violations.empty()) {
        std::cerr << violations.size() << " include(s) against the layer order\n";
        return 1;
    }
    std::cout << "layer order holds: " << qw::layers::LayerOrder::Describe() << "\n";
    return 0;
}
