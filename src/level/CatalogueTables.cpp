/*
 * Reads the level, section and sandbox rows of the catalogue and checks them as they are read.
 * FromData compares each list's length with the expected count before going through its rows, and
 * ReadLevel serves both the numbered levels and the sandbox row.
 */
#include "level/CatalogueTables.h"

#include <set>
#include <string>

#include "engine/DataReader.h"

namespace qw {

namespace {

LevelInfo ReadLevel(DataReader& row, int sectionCount) {
    LevelInfo level;
    row.Read("Key", level.Key, true);
    if (level.Key <= 0) {
        row.Fail("Key", "must be greater than 0");
    }
    row.Read("Sections", level.Sections, true);
    if (level.Sections.empty()) {
        row.Fail("Sections", "a level needs at least one section");
    }
    for (int id : level.Sections) {
        // Section numbers are zero-based: with a sectionCount of 80, 79 is the last one accepted.
        if (id < 0 || id >= sectionCount) {
            row.Fail("Sections", "section " + std::to_string(id) + " does not exist (0 to " +
                                     std::to_string(sectionCount - 1) + ")");
        }
    }
    row.Read("Time", level.Time, true);
    row.Read("Jumps", level.Jumps, true);
    if (level.Time < 0.0f) {
        row.Fail("Time", "must not be negative");
    }
    if (level.Jumps < 0) {
        row.Fail("Jumps", "must not be negative");
    }
    row.Finish();
    return level;
}

// Fails unless the list has exactly `count` rows.
void CheckCount(DataReader& reader, const char* field, size_t rows, int count) {
    if (rows != static_cast<size_t>(count)) {
        reader.Fail(field, "expected " + std::to_string(count) + " rows, found " + std::to_string(rows));
    }
}

}  // namespace

CatalogueTables CatalogueTables::FromData(DataReader& reader, int levelCount, int sectionCount) {
    CatalogueTables tables;
    std::set<int> keys;
    const std::vector<DataReader> levels = reader.Array("Levels", true);
    CheckCount(reader, "Levels", levels.size(), levelCount);
    // Each row is copied because the list is const, while ReadLevel needs a reader it can change.
    for (DataReader row : levels) {
        tables.Levels.push_back(ReadLevel(row, sectionCount));
        // insert reports false when the key is already in the set, so the later of two equal keys
        // is the one named.
        if (!keys.insert(tables.Levels.back().Key).second) {
            row.Fail("Key", std::to_string(tables.Levels.back().Key) + " is used by an earlier level");
        }
    }
    const std::vector<DataReader> sections = reader.Array("Sections", true);
    CheckCount(reader, "Sections", sections.size(), sectionCount);
    for (DataReader row : sections) {
        SectionInfo section;
        row.Read("Time", section.Time, true);
        row.Read("Jumps", section.Jumps, true);
        if (section.Time < 0.0f || section.Jumps < 0) {
            // When both values are negative, Time is the one reported.
            row.Fail(section.Time < 0.0f ? "Time" : "Jumps", "must not be negative");
        }
        row.Finish();
        // Rows are stored in file order, so a row's position is its section number; reordering the
        // file would give sections each other's goals.
        tables.Sections.push_back(section);
    }
    const std::vector<DataReader> sandbox = reader.Array("Sandbox", true);
    // The sandbox has exactly one level. Its key must be positive but is not compared with the
    // keys of the numbered levels.
    CheckCount(reader, "Sandbox", sandbox.size(), 1);
    for (DataReader row : sandbox) {
        tables.Sandbox.push_back(ReadLevel(row, sectionCount));
    }
    reader.Finish();
    return tables;
}

}  // namespace qw
