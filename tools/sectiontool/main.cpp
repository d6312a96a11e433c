// sectiontool: the command-line side of the section format.
//   sectiontool decode FILE                  record as indented JSON
//   sectiontool encode JSON_FILE OUT_FILE    readable source -> stored form
//   sectiontool info FILE                    counts, connections, save points, bounds
//   sectiontool validate [--materials TABLE] FILE...
// FILE is either a stored section or a readable JSON source. Every failure
// prints a message naming the file and exits non-zero.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "level/GadgetValidator.h"
#include "level/SectionCodec.h"
#include "level/SectionValidator.h"
#include "level/TouchItLevel.h"
#include "level/TouchItLevelJson.h"
#include "objects/TouchItMaterialList.h"

namespace {

using qw::TouchItLevel;

int Usage() {
    std::cerr << "usage:\n"
                 "  sectiontool decode FILE\n"
                 "  sectiontool encode JSON_FILE OUT_FILE\n"
                 "  sectiontool info FILE\n"
                 "  sectiontool validate [--materials TABLE.json] FILE...\n";
    // Exit code 2 means a wrong command line; 1 means that the work itself failed.
    return 2;
}

// Reads the whole file unchanged; binary mode keeps line endings as stored. The message leaves out
// the path because the callers that catch it, Validate and main, put the file name in front.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open the file");
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A readable source starts with '{'; anything else is taken as stored text.
TouchItLevel ReadSection(const std::string& path) {
    const std::string text = ReadFile(path);
    const auto first = text.find_first_not_of(" \t\r\n");
    // An empty or all-blank file has no first character and therefore goes to the codec, not the
    // JSON reader.
    if (first != std::string::npos && text[first] == '{') {
        return qw::TouchItLevelJson::Read(text, true);
    }
    return qw::SectionCodec::Decode(text);
}

const char* ConnectionName(qw::LevelConnectionType type) {
    switch (type) {
        case qw::LevelConnectionType::TOPLEFT: return "TOPLEFT";
        case qw::LevelConnectionType::TOPRIGHT: return "TOPRIGHT";
        case qw::LevelConnectionType::BOTTOMLEFT: return "BOTTOMLEFT";
        case qw::LevelConnectionType::BOTTOMRIGHT: return "BOTTOMRIGHT";
    }
    // Reached only when the value matches none of the named enumerators; the switch has no
    // default.
    return "unknown";
}

std::string Point(qw::Vector2 p) {
    char buffer[64];
    // %g prints six significant digits, so even a number such as -1.23457e+38 takes 12 characters
    // and a pair fits well within the buffer.
    std::snprintf(buffer, sizeof buffer, "(%g, %g)", p.x, p.y);
    return buffer;
}

void PrintInfo(const TouchItLevel& level) {
    std::cout << "Id " << level.Id << "\n"
              << "Objects " << level.Objects.size() << ", Connections " << level.Connections.size()
              << ", SavePoints " << level.SavePoints.size() << ", Spawners " << level.Spawners.size() << ", Paths "
              << level.Paths.size() << ", CameraTargets " << level.CameraTargets.size() << ", Animations "
              << level.Animations.size() << ", Hint points " << level.Hint.Points.size() << "\n";
    for (const auto& c : level.Connections) {
        std::cout << "connection " << ConnectionName(c.ConnectionType) << " at " << Point(c.Position) << "\n";
    }
    for (const auto& s : level.SavePoints) {
        std::cout << "save point " << s.Id << " at " << Point(s.Position) << " radius " << s.Radius << "\n";
    }
    // The box starts inside out, so the first point sets all four sides. With no points it stays
    // that way, which the lo.x > hi.x test below detects.
    qw::Vector2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
    for (const auto& o : level.Objects) {
        for (const auto& p : o.Points) {
            // Scale comes first, then rotation, then position, so the scale acts along the
            // object's own axes. An unrotated object at (3, 0) with scale (2, 1) puts its point
            // (1, 0) at (5, 0).
            const qw::Vector2 local{p.x * o.Scale.x, p.y * o.Scale.y};
            const qw::Vector2 world = qw::Vector2(o.Position) + local.Rotated(o.Rotation);
            lo = {std::min(lo.x, world.x), std::min(lo.y, world.y)};
            hi = {std::max(hi.x, world.x), std::max(hi.y, world.y)};
        }
    }
    if (lo.x > hi.x) {
        std::cout << "bounds: none (no outline points)\n";
    } else {
        std::cout << "bounds " << Point(lo) << " to " << Point(hi) << "\n";
    }
    std::cout << "start " << level.IsStartSection() << ", end " << level.IsEndSection() << "\n";
}

// Checks every file even after one has failed, and returns 1 if any had a problem, 0 if none did.
// Wrong arguments give the usage code 2.
int Validate(const std::vector<std::string>& args) {
    std::string tablePath;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--materials") {
            // The option may stand anywhere among the files and takes the next argument as its
            // value; if it is repeated, the last table counts.
            if (i + 1 >= args.size()) return Usage();
            tablePath = args[++i];
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) return Usage();
    qw::TouchItMaterialList table;
    try {
        // The table is loaded before any section because both validators depend on it: one takes
        // the number of materials, the other the table itself. A failure here ends the command
        // with no file checked.
        table = tablePath.empty() ? qw::TouchItMaterialList::Load() : qw::TouchItMaterialList::LoadFile(tablePath);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    bool failed = false;
    for (const auto& file : files) {
        // The try sits inside the loop so that an unreadable file is reported under its own name
        // and the remaining ones are still checked.
        try {
            const qw::TouchItLevel section = ReadSection(file);
            auto problems = qw::SectionValidator::Check(section, static_cast<int>(table.Materials.size()));
            // Gadgets are checked only in a section that passed the first validator, so a broken
            // section lists just its basic problems.
            if (problems.empty()) {
                problems = qw::GadgetValidator::Check(section, table);
            }
            for (const auto& p : problems) {
                std::cerr << file << ": " << p.where << ": " << p.what << "\n";
            }
            failed = failed || !problems.empty();
        } catch (const std::exception& e) {
            std::cerr << file << ": " << e.what() << "\n";
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

// Picks the command by name and argument count. Exceptions from reading or decoding pass through
// to main, except in validate, which reports them file by file.
int Run(const std::vector<std::string>& args) {
    if (args.empty()) return Usage();
    const std::string& command = args[0];
    if (command == "validate") {
        return Validate({args.begin() + 1, args.end()});
    }
    if ((command == "decode" || command == "info") && args.size() == 2) {
        const TouchItLevel level = ReadSection(args[1]);
        if (command == "decode") {
            std::cout << qw::TouchItLevelJson::Write(level, true) << "\n";
        } else {
            PrintInfo(level);
        }
        return 0;
    }
    if (command == "encode" && args.size() == 3) {
        // The input goes straight to the JSON reader without the '{' test of ReadSection, so a
        // section already in stored form is not accepted as a source here.
        const TouchItLevel level = qw::TouchItLevelJson::Read(ReadFile(args[1]), true);
        return TouchItLevel::Save(level, args[2]) ? 0 : 1;
    }
    // Unknown commands and known ones with the wrong number of arguments both end here.
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Run(args);
    } catch (const std::exception& e) {
        // Every file command names its file second.
        std::cerr << (args.size() > 1 ? args[1] + ": " : std::string()) << e.what() << "\n";
        return 1;
    }
}
