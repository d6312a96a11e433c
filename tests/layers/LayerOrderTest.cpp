/*
 * Checks the rule that a source folder may include from its own step of a fixed layer order or
 * from lower ones, but not from higher ones. The fixture writes a small, permitted source tree to
 * a temporary folder; tests add offending files to it and compare the file, line and message of
 * what CheckIncludes returns. The last test needs no tree and pins the order itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "layers/LayerOrder.h"

namespace qw::layers {
namespace {

namespace fs = std::filesystem;

// A small src/ tree of its own, removed afterwards.
class PlantedTree : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("qw-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        // Several headers included here are never written, so the check has to judge an include by
        // its text and not by opening the target.
        Write("engine/Math.h", "#pragma once\n#include <cmath>\n");
        Write("objects/TouchIt.h", "#pragma once\n#include \"engine/Math.h\"\n");
        Write("fx/Effects.cpp", "#include \"fx/Effects.h\"\n#include \"objects/TouchIt.h\"  // a peer\n");
        Write("player/Player.cpp", "#include \"player/Player.h\"\n#include \"level/LevelManager.h\"\n");
    }
    void TearDown() override { fs::remove_all(m_root); }

    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((m_root / file).parent_path());
        std::ofstream(m_root / file) << text;
    }

    fs::path m_root;
};

TEST_F(PlantedTree, DownwardAndPeerIncludesPass) { EXPECT_TRUE(CheckIncludes(m_root).empty()); }

TEST_F(PlantedTree, AnUpwardIncludeIsNamedWithItsFileAndLine) {
    Write("level/LevelManager.cpp",
          "#include \"level/LevelManager.h\"\n"
          "\n"
          "#include \"engine/Math.h\"\n"
          "  #  include \"player/PlayerManager.h\"\n"
          "// #include \"ui/Button.h\" is only a comment\n");
    Write("flow/DataManager.h", "#pragma once\n#include \"level/LevelMetadataList.h\"\n");
    const auto found = CheckIncludes(m_root);
    ASSERT_EQ(found.size(), 2u);
    // flow is expected first although it was written second, so findings come in path order.
    EXPECT_EQ(found[0].file, fs::path("flow/DataManager.h"));
    EXPECT_EQ(found[0].line, 2);
    EXPECT_NE(found[0].message.find("\"level/LevelMetadataList.h\""), std::string::npos) << found[0].message;
    EXPECT_EQ(found[1].file, fs::path("level/LevelManager.cpp"));
    EXPECT_EQ(found[1].line, 4);
    EXPECT_NE(found[1].message.find("'level' includes \"player/PlayerManager.h\""), std::string::npos)
        << found[1].message;
}

TEST_F(PlantedTree, AFolderOutsideTheOrderIsReported) {
    // The include of engine is harmless, so the single finding can only concern the folder itself.
    Write("gadgets/Lift.cpp", "#include \"engine/Math.h\"\n");
    const auto found = CheckIncludes(m_root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, fs::path("gadgets/Lift.cpp"));
    EXPECT_NE(found[0].message.find("no place in the layer order"), std::string::npos);
}

TEST(LayerOrder, StepsFollowTheWrittenOrder) {
    EXPECT_EQ(LayerOrder::Describe(), "engine < flow < persist, objects, fx < level < input < player < ui, progress < app");
    // Step gives an empty result for an unknown folder, so it is dereferenced only for known ones.
    // Folders separated by a comma share a step and compare equal.
    EXPECT_LT(*LayerOrder::Step("level"), *LayerOrder::Step("input"));
    EXPECT_EQ(*LayerOrder::Step("ui"), *LayerOrder::Step("progress"));
    EXPECT_FALSE(LayerOrder::Step("tools"));
}

}  // namespace
}  // namespace qw::layers
