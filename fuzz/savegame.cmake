# The save-file reader under libFuzzer (included by fuzz/CMakeLists.txt).
find_package(SDL2 REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)

add_library(save_reader STATIC
  ${src}/engine/DataDirectory.cpp
  ${src}/engine/Logger.cpp
  ${src}/engine/Time.cpp
  ${src}/engine/Trace.cpp
  ${src}/persist/DataFile.cpp
  ${src}/persist/DataStore.cpp
  ${src}/persist/DataStoreLinks.cpp
  ${src}/persist/SaveData.cpp
  ${src}/persist/SaveJsonReader.cpp
  ${src}/persist/SaveJsonWriter.cpp
  ${src}/persist/StoragePath.cpp)
fuzzed_library(save_reader)
target_link_libraries(save_reader PUBLIC SDL2::SDL2 nlohmann_json::nlohmann_json)

fuzz_target(fuzz_savegame save_reader)

# Writes seed save files in every form the reader meets.
add_executable(fuzz_seed_savegame fuzz_seed_savegame.cpp)
target_link_libraries(fuzz_seed_savegame PRIVATE save_reader)
