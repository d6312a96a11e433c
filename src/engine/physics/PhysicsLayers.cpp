/*
 * Holds one shared table of layer names and a 32 by 32 collision matrix, with one bit mask per
 * layer. Lookups go through Current, which loads the default file on first use, so the first of
 * them can throw if that file is broken. Load checks everything in a local table and swaps it in
 * at the end, and runtime changes then edit that table in place until the next Load. The matrix is
 * kept symmetric: each change writes both layers' masks.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/DataReader.h"

namespace qw {

PhysicsLayers::Table PhysicsLayers::s_table;
bool PhysicsLayers::s_loaded = false;

PhysicsLayers::Table& PhysicsLayers::Current() {
    if (!s_loaded) {
        LoadDefault();
    }
    return s_table;
}

void PhysicsLayers::LoadDefault() { Load(DataReader::LoadResource(s_resourcePath), s_resourcePath); }

void PhysicsLayers::Load(const nlohmann::json& data, const std::string& fileName) {
    Table table;
    // Pairs collide unless the data says otherwise, so the file lists only the exceptions.
    table.collides.fill(kAllLayers);
    DataReader root(data, fileName);
    const std::vector<DataReader> layers = root.Array("layers", true);
    for (size_t i = 0; i < layers.size(); ++i) {
        DataReader entry = layers[i];
        int index = -1;
        std::string name;
        std::vector<std::string> aliases;
        entry.Read("index", index, true);
        entry.Read("name", name, true);
        entry.Read("aliases", aliases);
        entry.Finish();
        // Has to pass before the index is used on the fixed-size arrays below.
        if (!InRange(index)) {
            entry.Fail("index", "must be 0 to 31, not " + std::to_string(index));
        }
        if (name.empty()) {
            entry.Fail("name", "must not be empty");
        }
        // An empty slot means an unused layer, which holds because empty names were refused just
        // above.
        if (!table.names[index].empty()) {
            entry.Fail("index", "layer " + std::to_string(index) + " is named twice");
        }
        // The main name joins its aliases, so a single list answers lookups. As each one is added
        // before the next is checked, an alias that repeats its own layer's name fails too.
        aliases.insert(aliases.begin(), name);
        for (const std::string& a : aliases) {
            for (const auto& [known, at] : table.aliases) {
                if (known == a) {
                    entry.Fail("name", "\"" + a + "\" already names layer " + std::to_string(at));
                }
            }
            table.aliases.emplace_back(a, index);
        }
        table.names[index] = name;
    }
    // Code uses these indices as constants, so a file that moves or renames one of them is
    // refused.
    const std::pair<int, const char*> builtIn[] = {{kDefault, "Default"},
                                                   {kTransparentFX, "TransparentFX"},
                                                   {kIgnoreRaycast, "Ignore Raycast"},
                                                   {kWater, "Water"},
                                                   {kUI, "UI"}};
    for (const auto& [index, name] : builtIn) {
        if (table.names[index] != name) {
            root.Fail("layers", std::string("layer ") + std::to_string(index) + " must be \"" + name + "\"");
        }
    }
    const std::vector<DataReader> pairs = root.Array("ignoreCollisions");
    for (DataReader pair : pairs) {
        std::string a;
        std::string b;
        pair.Read("a", a, true);
        pair.Read("b", b, true);
        pair.Finish();
        auto find = [&](const std::string& n, const char* field) {
            for (const auto& [known, at] : table.aliases) {
                if (known == n) {
                    return at;
                }
            }
            pair.Fail(field, "no layer is named \"" + n + "\"");
        };
        const int la = find(a, "a");
        const int lb = find(b, "b");
        // Clears the bit on both sides: ignoring layers 4 and 5 takes bit 5 (0x20) from mask 4 and
        // bit 4 (0x10) from mask 5. A layer paired with itself loses its own bit.
        table.collides[la] &= ~(1u << lb);
        table.collides[lb] &= ~(1u << la);
    }
    root.Finish();
    // Reached only when every check has passed, so a failed load leaves the former table and flag
    // as they were.
    s_table = std::move(table);
    s_loaded = true;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    for (const auto& [known, at] : Current().aliases) {
        if (known == name) {
            return at;
        }
    }
    return -1;
}

std::string PhysicsLayers::LayerToName(int layer) { return InRange(layer) ? Current().names[layer] : std::string(); }

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // An unknown name gives -1, which can't be used as a shift count.
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) {
    // An out-of-range layer counts as not ignored here, although its collision mask is 0.
    if (!InRange(a) || !InRange(b)) {
        return false;
    }
    return (Current().collides[a] & (1u << b)) == 0;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        return;
    }
    Table& t = Current();
    if (ignore) {
        t.collides[a] &= ~(1u << b);
        t.collides[b] &= ~(1u << a);
    } else {
        t.collides[a] |= 1u << b;
        t.collides[b] |= 1u << a;
    }
}

// A layer's own bit is set too unless the layer ignores itself.
uint32_t PhysicsLayers::GetLayerCollisionMask(int layer) { return InRange(layer) ? Current().collides[layer] : 0u; }

}  // namespace qw
