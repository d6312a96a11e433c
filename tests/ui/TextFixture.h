#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "ui/TextLibrary.h"

namespace qw {

// A resources folder of its own with the shipped texts copied in (and the
// fonts and data linked), where a test may add translation files of its own; the real folder and English
// come back afterwards.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::SetQuiet(true);
        m_original = Resources::Root();
        std::string pattern = (std::filesystem::temp_directory_path() / "qw-texts-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::copy(m_original / "texts", m_root / "texts", std::filesystem::copy_options::recursive);
        for (const char* shared : {"fonts", "data"}) {
            std::filesystem::create_directory_symlink(m_original / shared, m_root / shared);
        }
        Resources::SetRoot(m_root);
        TextLibrary::LoadLanguage("English");
    }

    void TearDown() override {
        TextLibrary::LoadLanguage("English");
        Resources::SetRoot(m_original);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Writes texts/<name>.txt byte for byte.
    void WriteTranslation(const std::string& name, const std::string& bytes) const {
        std::ofstream out(m_root / "texts" / (name + ".txt"), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path m_original;
    std::filesystem::path m_root;
};

}  // namespace qw
