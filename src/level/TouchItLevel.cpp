/*
 * Loads, checks and saves section records, and answers which ends of a section connect. Load takes
 * the resource text through decoding and then Refusal, and hands out a record only if both
 * succeed; a failure in either ends as a log entry and null. Save runs the other way, encoding in
 * memory first and then swapping the finished file into place. The connection queries all rest on
 * HasConnection, which searches the Connections list.
 */
#include "level/TouchItLevel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "flow/DataManager.h"
#include "level/GadgetValidator.h"
#include "level/SectionCodec.h"
#include "level/SectionFormatError.h"
#include "level/SectionValidator.h"
#include "objects/TouchItMaterialList.h"

namespace qw {

namespace {
// Unknown (-1) before the game data is loaded.
int AnimationCount() {
    const DataManager* data = DataManager::Instance();
    return data != nullptr ? static_cast<int>(data->GameplayData().AnimationTemplates.size()) : -1;
}
}  // namespace

std::unique_ptr<TouchItLevel> TouchItLevel::Load(int Id) {
    const std::string name = "levels/" + std::to_string(Id);
    try {
        const auto text = Resources::Load(name);
        if (!text) {
            // Thrown to reach the handler below, so a missing resource is logged like one that
            // fails to decode.
            throw SectionFormatError("resource not found under " + Resources::Root().string());
        }
        if (text->empty()) {
            return nullptr;
        }
        auto level = std::make_unique<TouchItLevel>(SectionCodec::Decode(*text));
        const std::string refusal = Refusal(*level, TouchItMaterialList::Load());
        if (!refusal.empty()) {
            Logger::LogError(name + " is refused: " + refusal);
            return nullptr;
        }
        return level;
    } catch (const std::exception& e) {
        Logger::LogException(name + ": " + e.what());
        return nullptr;
    }
}

std::string TouchItLevel::Refusal(const TouchItLevel& level, const TouchItMaterialList& materials) {
    // What decodes is not yet safe to build: a section out of bounds would
    // abort the physics or stall the drawing.
    auto problems = SectionValidator::Check(level, static_cast<int>(materials.Materials.size()), AnimationCount());
    // The gadget check runs only on a section with no problems so far, so a refusal lists the
    // findings of one validator, not both.
    if (problems.empty()) {
        problems = GadgetValidator::Check(level, materials);
    }
    return SectionValidator::Describe(problems);
}

bool TouchItLevel::Save(const TouchItLevel& level, const std::string& filename) {
    SectionCodec::Encoded encoded;
    try {
        encoded = SectionCodec::Encode(level);
    } catch (const SectionFormatError& e) {
        Logger::LogError(filename + ": section " + std::to_string(level.Id) + " not saved: " + e.what());
        return false;
    }
    Logger::Log("Compressed: " + std::to_string(encoded.compressedBytes) + " Base: " +
                std::to_string(encoded.jsonChars) + " Encoded: " + std::to_string(encoded.text.size()));
    // The target is replaced only by a complete file.
    const std::filesystem::path target(filename);
    std::filesystem::path temp = target;
    // Appended, not substituted: a.txt gives a.txt.tmp in the same directory, so the rename below
    // stays within one directory.
    temp += ".tmp";
    try {
        {
            // The inner block closes the stream before the rename. Flushing first makes a failed
            // write, such as on a full disk, show in the stream's state while the target is still
            // intact.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << encoded.text;
            out.flush();
            if (!out) {
                throw std::runtime_error("cannot write " + temp.string());
            }
        }
        std::filesystem::rename(temp, target);
    } catch (const std::exception& e) {
        std::error_code ignored;
        // This overload reports through the error code, so a failed removal does not replace the
        // error being handled.
        std::filesystem::remove(temp, ignored);
        Logger::LogException(filename + ": " + e.what());
        return false;
    }
    return true;
}

bool TouchItLevel::HasConnection(LevelConnectionType type) const {
    return std::any_of(Connections.begin(), Connections.end(),
                       [type](const LevelConnectionObject& c) { return c.ConnectionType == type; });
}

bool TouchItLevel::HasTopLeftConnection() const { return HasConnection(LevelConnectionType::TOPLEFT); }
bool TouchItLevel::HasTopRightConnection() const { return HasConnection(LevelConnectionType::TOPRIGHT); }

bool TouchItLevel::HasTopConnection() const { return HasTopLeftConnection() || HasTopRightConnection(); }

bool TouchItLevel::HasBottomConnection() const {
    return HasConnection(LevelConnectionType::BOTTOMLEFT) || HasConnection(LevelConnectionType::BOTTOMRIGHT);
}

// A section with connections at both top and bottom, or at neither, is neither a start nor an end.
bool TouchItLevel::IsStartSection() const { return HasTopConnection() && !HasBottomConnection(); }
bool TouchItLevel::IsEndSection() const { return HasBottomConnection() && !HasTopConnection(); }

// Named from the bottom connection to the top one: BOTTOMLEFT with TOPRIGHT is left to right. The
// four queries can overlap: with TOPLEFT added, the same section is left to left as well.
bool TouchItLevel::IsLeftToRightSection() const {
    return HasConnection(LevelConnectionType::BOTTOMLEFT) && HasTopRightConnection();
}

bool TouchItLevel::IsRightToLeftSection() const {
    return HasConnection(LevelConnectionType::BOTTOMRIGHT) && HasTopLeftConnection();
}

bool TouchItLevel::IsLeftToLeftSection() const {
    return HasConnection(LevelConnectionType::BOTTOMLEFT) && HasTopLeftConnection();
}

bool TouchItLevel::IsRightToRightSection() const {
    return HasConnection(LevelConnectionType::BOTTOMRIGHT) && HasTopRightConnection();
}

}  // namespace qw
