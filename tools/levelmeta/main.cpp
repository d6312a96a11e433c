// levelmeta: gathers the level metadata (collectable ids and goal height of
// every catalogued level, collectable ids of the sandbox) by stacking the
// levels from the built section files, and writes it with the daily pool.
//   levelmeta RESOURCES_DIR POOL_JSON MATERIALS_JSON OUT_JSON
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/DataReader.h"
#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/LevelCatalogue.h"
#include "level/LevelMetadataGatherer.h"
#include "level/LevelMetadataList.h"
#include "objects/TouchItMaterialList.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: levelmeta RESOURCES_DIR POOL_JSON MATERIALS_JSON OUT_JSON\n";
        return 2;
    }
    const std::filesystem::path out = argv[4];
    try {
        qw::Resources::SetRoot(argv[1]);
        // Sections that do not exist yet are reported once below, not one by one.
        qw::Logger::SetQuiet(true);
        std::ifstream poolFile(argv[2]);
        std::stringstream poolText;
        poolText << poolFile.rdbuf();
        if (!poolFile) {
            throw qw::DataError(std::string(argv[2]) + ": cannot be read");
        }
        const nlohmann::json pool = qw::DataReader::Parse(poolText.str(), argv[2]);
        qw::DataReader reader(pool, argv[2]);
        qw::LevelMetadataList list = qw::LevelMetadataList::FromData(reader);
        const qw::TouchItMaterialList materials = qw::TouchItMaterialList::LoadFile(argv[3]);

        qw::Scene scene;
        qw::Scene::SetActive(&scene);
        qw::PhysicsWorld::Of(scene);
        list.MetaData = qw::LevelMetadataGatherer::GatherMetaData(scene, materials);
        list.SandboxLevelData = qw::LevelMetadataGatherer::GatherSandboxData(scene, materials);

        std::filesystem::create_directories(out.parent_path());
        const std::filesystem::path temp = out.string() + ".tmp";
        {
            std::ofstream file(temp, std::ios::trunc);
            file << list.ToJson().dump(1) << "\n";
            if (!file) {
                throw std::runtime_error(temp.string() + ": cannot be written");
            }
        }
        std::filesystem::rename(temp, out);
        const auto& incomplete = qw::LevelMetadataGatherer::IncompleteLevels();
        std::cout << "Level metadata: " << (qw::LevelCatalogue::LevelCount - static_cast<int>(incomplete.size())) << " of "
                  << qw::LevelCatalogue::LevelCount << " levels have all their sections\n";
    } catch (const std::exception& e) {
        std::cerr << "levelmeta: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
