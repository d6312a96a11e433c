#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qw {

// JSON of the save file and the cloud entries: members keep their order, and
// numbers with a fraction are 32-bit floats, so a float reads back bit for bit
// and is written in its shortest form.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

}  // namespace qw
