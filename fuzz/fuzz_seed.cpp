// Writes seed inputs for fuzz_section from readable section sources:
//   fuzz_seed OUT_DIR SOURCE.json...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "level/SectionCodec.h"
#include "level/SectionFormatError.h"
#include "level/TouchItLevelJson.h"

// Each source gives three seeds, one for each entry point of fuzz_section. Files are named by stem
// alone, so sources need different stems or the later one overwrites the earlier. The first source
// that is refused ends the run with status 1, leaving the seeds already written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fuzz_seed OUT_DIR SOURCE.json...\n";
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            const qw::TouchItLevel level = qw::TouchItLevelJson::Read(text.str(), true);
            const std::string stem = std::filesystem::path(argv[i]).stem().string();
            // The leading byte is the selector that the fuzz target takes modulo 3: 0 stored form,
            // 1 tolerant JSON, 2 strict JSON.
            std::ofstream(out / (stem + "-stored"), std::ios::binary) << '\0' << qw::SectionCodec::Encode(level).text;
            std::ofstream(out / (stem + "-json"), std::ios::binary) << '\1' << qw::TouchItLevelJson::Write(level);
            std::ofstream(out / (stem + "-source"), std::ios::binary) << '\2' << text.str();
        } catch (const qw::SectionFormatError& e) {
            std::cerr << argv[i] << ": " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}
