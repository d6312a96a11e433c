/*
 * Builds a TouchItMaterialList from JSON and answers lookups on it. TableReader does the parsing
 * in dependency order: looks and physics materials go into name maps first, materials then resolve
 * their references against those maps, and the special materials are picked last from the
 * materials just read. The finished list shares ownership of what it refers to, so it outlives the
 * reader and its maps. Load keeps one table for the whole program, while LoadFile and FromJson
 * build a fresh one on every call. Because IndexOf compares addresses, objects from two separate
 * tables never match each other.
 */
#include "objects/TouchItMaterialList.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/DataReader.h"

namespace qw {

namespace {

// These must stay in step with the patterns TouchItLookTextures::Draw handles. A name added only
// here would pass loading and then throw std::invalid_argument when the texture is painted.
const std::set<std::string> kTextures = {"solid", "stripes", "noise", "checker", "glass", "hazard",
                                          "poles", "rings", "grid", "dots", "plates", "rough", "blocks",
                                          "ice", "ribs"};

// Pairs a JSON key with a pointer to the member it fills, so one loop in ReadMaterial can read all
// the flags.
struct BoolField {
    const char* name;
    bool TouchItMaterial::*member;
};

// A new bool in TouchItMaterial needs a row here to be read from the table; without one its key is
// never asked for.
constexpr BoolField kBoolFields[] = {
    {"HasBorder", &TouchItMaterial::HasBorder},
    {"HasAnimatedBorder", &TouchItMaterial::HasAnimatedBorder},
    {"IsExplosive", &TouchItMaterial::IsExplosive},
    {"IsShatterable", &TouchItMaterial::IsShatterable},
    {"IsDontTouchIt", &TouchItMaterial::IsDontTouchIt},
    {"IsFloating", &TouchItMaterial::IsFloating},
    {"IsTrigger", &TouchItMaterial::IsTrigger},
    {"IsMovable", &TouchItMaterial::IsMovable},
    {"IsNonReactive", &TouchItMaterial::IsNonReactive},
    {"IsNoDraw", &TouchItMaterial::IsNoDraw},
    {"IsChippable", &TouchItMaterial::IsChippable},
    {"IsStickable", &TouchItMaterial::IsStickable},
    {"IsChain", &TouchItMaterial::IsChain},
    {"IsGoal", &TouchItMaterial::IsGoal},
    {"IsCollectable", &TouchItMaterial::IsCollectable},
    {"NoCollision", &TouchItMaterial::NoCollision},
    {"NoCollider", &TouchItMaterial::NoCollider},
    {"IsSwitch", &TouchItMaterial::IsSwitch},
    {"IsButton", &TouchItMaterial::IsButton},
    {"IsToggleButton", &TouchItMaterial::IsToggleButton},
    {"NoFragmentBorder", &TouchItMaterial::NoFragmentBorder},
    {"ForceFragmentBorder", &TouchItMaterial::ForceFragmentBorder},
    {"EnableDoubleJump", &TouchItMaterial::EnableDoubleJump},
    {"ImpactParticles", &TouchItMaterial::ImpactParticles},
    {"ImpactSparks", &TouchItMaterial::ImpactSparks},
};

// Readers for the entries of one named list, each labelled with its name so
// a message points at the entry an author knows.
std::vector<DataReader> NamedEntries(DataReader& root, const char* list, const std::string& fileName,
                                     std::vector<std::string>& names) {
    // The results run in parallel: names[i] belongs to entries[i]. That holds only if the caller
    // passes names in empty, because this function appends to it.
    std::vector<DataReader> entries;
    const nlohmann::json* items = root.Raw(list);
    // A null from Raw gives an empty result, not an error. ReadMaterials makes its own check for
    // the list that has to exist.
    if (items == nullptr) {
        return entries;
    }
    if (!items->is_array()) root.Fail(list, "expected a list");
    for (size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        std::string where = fileName + ": " + list + "[" + std::to_string(i) + "]";
        // The type tests come first because get<std::string>() throws on a value that is not a
        // string. The label is built before Name is validated, so an entry with a bad name is
        // still located by its index. The third look, named "Steel", would be labelled:
        // materials.json: Looks[2] "Steel".
        if (item.is_object() && item.contains("Name") && item["Name"].is_string()) {
            where += " \"" + item["Name"].get<std::string>() + "\"";
        }
        entries.emplace_back(item, where);
        std::string name;
        entries.back().Read("Name", name, true);
        if (name.empty()) entries.back().Fail("Name", "must not be empty");
        names.push_back(name);
    }
    return entries;
}

// Resolves a reference by name to the shared object read earlier, so materials naming the same
// look hold the same pointer. SamePointer comparisons such as IndexOf on a look depend on that.
template <class T>
std::shared_ptr<const T> Lookup(DataReader& r, const char* field, const std::map<std::string, std::shared_ptr<const T>>& by,
                                const char* kind) {
    std::string name;
    r.Read(field, name);
    // An empty name means no reference. ReadMaterial stores the null as it is, and TouchItMaterial
    // takes it as no drawn mesh or no collider.
    if (name.empty()) {
        return nullptr;
    }
    const auto it = by.find(name);
    // Relies on Fail not returning, since the end iterator would be dereferenced on the next line.
    if (it == by.end()) r.Fail(field, "no " + std::string(kind) + " named \"" + name + "\"");
    return it->second;
}

// Map emplace leaves an existing entry untouched and reports false in second, so a repeated name
// is caught without a separate search and the earlier item is not replaced.
template <class T>
void AddUnique(std::map<std::string, std::shared_ptr<const T>>& by, const std::string& name,
               std::shared_ptr<const T> item, DataReader& r) {
    if (!by.emplace(name, std::move(item)).second) r.Fail("Name", "\"" + name + "\" is used by an earlier entry");
}

// Holds the name maps for the reading of one table. FromJson makes a new reader each time, so
// names in one table cannot clash with those of another.
class TableReader {
public:
    explicit TableReader(std::string fileName) : m_file(std::move(fileName)) {}

    TouchItMaterialList Read(const nlohmann::json& json) {
        DataReader root(json, m_file);
        // Looks and physics materials have to be read before any material, because Lookup fails on
        // a name that is not in its map yet.
        ReadLooks(root);
        ReadPhysics(root);
        TouchItMaterialList list;
        list.Materials = ReadMaterials(root, "Materials", true);
        list.OtherMaterials = ReadMaterials(root, "OtherMaterials", false);
        // Special searches the map filled by both ReadMaterials calls, so these lines must follow
        // them. A special material may therefore come from either list.
        list.HingeMaterial = Special(root, "HingeMaterial");
        list.NormalMaterial = Special(root, "NormalMaterial");
        list.StickyMaterial = Special(root, "StickyMaterial");
        list.ZeroGMaterial = Special(root, "ZeroGMaterial");
        list.PenMaterial = Special(root, "PenMaterial");
        list.PenOutlineMaterial = Special(root, "PenOutlineMaterial");
        list.HintMaterial = Special(root, "HintMaterial");
        root.Finish();
        // An empty Materials list gets this far only when OtherMaterials supplied all the special
        // materials; otherwise one of the Special calls has already failed.
        if (list.Materials.empty()) root.Fail("Materials", "the table needs at least one material");
        return list;
    }

private:
    // Reads each entry of a named list with `fill`, refusing repeated names.
    template <class T, class Fill>
    void ReadNamed(DataReader& root, const char* list, std::map<std::string, std::shared_ptr<const T>>& by,
                   Fill fill) {
        std::vector<std::string> names;
        auto entries = NamedEntries(root, list, m_file, names);
        // Name is set before fill runs, and the item is registered only after fill has checked it,
        // so the map holds no half-read entries.
        for (size_t i = 0; i < entries.size(); ++i) {
            auto& r = entries[i];
            auto item = std::make_shared<T>();
            item->Name = names[i];
            fill(r, *item);
            r.Finish();
            // T is spelled out because item is a shared_ptr<T> while the parameter wants
            // shared_ptr<const T>; deduction from both would conflict.
            AddUnique<T>(by, item->Name, item, r);
        }
    }

    void ReadLooks(DataReader& root) {
        ReadNamed<TouchItMaterialLook>(root, "Looks", m_looks, [](DataReader& r, TouchItMaterialLook& look) {
            r.Read("BaseColor", look.BaseColor, true);
            r.Read("PatternColor", look.PatternColor);
            r.Read("Texture", look.Texture);
            // Tests whatever look.Texture holds after the read, so the default in
            // TouchItMaterialLook must be one of kTextures as well.
            if (kTextures.count(look.Texture) == 0) {
                r.Fail("Texture", "\"" + look.Texture + "\" is not one of solid, stripes, noise, checker, glass, hazard, poles, rings, grid, dots");
            }
        });
    }

    void ReadPhysics(DataReader& root) {
        ReadNamed<TouchItMaterialPhysics>(root, "PhysicsMaterials", m_physics,
                                          [](DataReader& r, TouchItMaterialPhysics& physics) {
            r.Read("Friction", physics.Friction, true);
            r.Read("Bounciness", physics.Bounciness, true);
            // Friction has no upper limit, while Bounciness is held to 0..1 with both ends
            // allowed.
            if (physics.Friction < 0.0f) r.Fail("Friction", "must not be negative");
            if (physics.Bounciness < 0.0f || physics.Bounciness > 1.0f) r.Fail("Bounciness", "must be in 0..1");
        });
    }

    std::vector<std::shared_ptr<const TouchItMaterial>> ReadMaterials(DataReader& root, const char* list,
                                                                      bool required) {
        // Tells a missing list from an empty one: without the key this fails at once, whereas an
        // empty array passes and is left to the check at the end of Read.
        if (required && !root.Has(list)) root.Fail(list, "missing");
        std::vector<std::string> names;
        auto entries = NamedEntries(root, list, m_file, names);
        std::vector<std::shared_ptr<const TouchItMaterial>> out;
        for (size_t i = 0; i < entries.size(); ++i) {
            auto material = ReadMaterial(entries[i], names[i]);
            // Both material lists register in m_materials, so a name must be unique across the two
            // together, not just within its own list.
            AddUnique<TouchItMaterial>(m_materials, material->Name, material, entries[i]);
            // The move empties material, so it has to stay after AddUnique, which still needs the
            // name and the pointer.
            out.push_back(std::move(material));
        }
        return out;
    }

    // Fills a material from one entry, resolving looks and physics by name, and checks ranges once
    // everything is read. The result becomes const on return, so later holders share it without
    // changing it.
    std::shared_ptr<const TouchItMaterial> ReadMaterial(DataReader& r, const std::string& name) {
        auto m = std::make_shared<TouchItMaterial>();
        m->Name = name;
        m->Material = Lookup(r, "Material", m_looks, "look");
        m->AlternateMaterial = Lookup(r, "AlternateMaterial", m_looks, "look");
        m->PhysicsMaterial = Lookup(r, "PhysicsMaterial", m_physics, "physics material");
        for (const auto& field : kBoolFields) {
            r.Read(field.name, (*m).*field.member);
        }
        r.Read("BorderWidth", m->BorderWidth);
        r.Read("BorderColor", m->BorderColor);
        r.Read("MoveableBorderColor", m->MoveableBorderColor);
        r.Read("AnimatedBorderColor", m->AnimatedBorderColor);
        r.Read("AlternateBorderColor", m->AlternateBorderColor);
        r.Read("Density", m->Density);
        r.Read("GravityScale", m->GravityScale);
        r.Read("ZOffset", m->ZOffset);
        r.Read("TextureSize", m->TextureSize);
        r.Read("TextureOffset", m->TextureOffset);
        r.Read("ShatterForce", m->ShatterForce);
        r.Read("TriggerVelocity", m->TriggerVelocity);
        // Without a Gadget object the material keeps the default Type of None, which is the one
        // way to have no gadget: ReadGadget requires a Type and rejects "None".
        if (r.Has("Gadget")) {
            DataReader g = r.Object("Gadget");
            ReadGadget(g, m->Gadget);
        }
        r.Finish();
        // Density and TextureSize must be strictly positive, while 0 is accepted for BorderWidth
        // and ShatterForce.
        if (m->Density <= 0.0f) r.Fail("Density", "must be above 0");
        if (m->TextureSize <= 0.0f) r.Fail("TextureSize", "must be above 0");
        if (m->BorderWidth < 0.0f) r.Fail("BorderWidth", "must not be negative");
        if (m->ShatterForce < 0.0f) r.Fail("ShatterForce", "must not be negative");
        return m;
    }

    // Reads every setting whatever the type is, so the range checks below also apply to settings
    // the chosen gadget has no use for. A Magnet with a ContactCount of 0 is refused.
    static void ReadGadget(DataReader& r, TouchItGadget& g) {
        std::string type;
        r.Read("Type", type, true);
        bool known = false;
        g.Type = TouchItGadget::TypeFromName(type, known);
        if (!known) r.Fail("Type", "\"" + type + "\" is not a gadget");
        r.Read("Up", g.Up);
        r.Read("Strength", g.Strength);
        r.Read("FilterLayers", g.FilterLayers);
        r.Read("FilterByObject", g.FilterByObject);
        r.Read("ContactCount", g.ContactCount);
        r.Read("SameObjectMustTouchDependentTriggers", g.SameObjectMustTouchDependentTriggers);
        r.Read("ShowColor", g.ShowColor);
        r.Read("ShowColorOnlyWithAllDependents", g.ShowColorOnlyWithAllDependents);
        r.Read("GoalCount", g.GoalCount);
        r.Read("GreaterThanOrEqual", g.GreaterThanOrEqual);
        r.Read("LessThanOrEqual", g.LessThanOrEqual);
        r.Read("EqualTo", g.EqualTo);
        r.Read("IgnoreKinematic", g.IgnoreKinematic);
        r.Read("NormalColor", g.NormalColor);
        r.Read("MouseOverColor", g.MouseOverColor);
        r.Read("DisableColor", g.DisableColor);
        r.Read("SpawnInterval", g.SpawnInterval);
        r.Read("InfiniteShapes", g.InfiniteShapes);
        r.Read("SpawnCount", g.SpawnCount);
        r.Read("AddBody", g.AddBody);
        r.Finish();
        if (g.Strength < 0.0f) r.Fail("Strength", "must not be negative");
        // Contacts start at 1, but GoalCount, SpawnInterval and SpawnCount may be 0.
        if (g.ContactCount < 1) r.Fail("ContactCount", "must be at least 1");
        if (g.GoalCount < 0) r.Fail("GoalCount", "must not be negative");
        if (g.SpawnInterval < 0.0f) r.Fail("SpawnInterval", "must not be negative");
        if (g.SpawnCount < 0) r.Fail("SpawnCount", "must not be negative");
    }

    // Returns the same pointer the list holds, not a copy. IndexOf thus finds a special material
    // that came from Materials, and gives -1 for one from OtherMaterials.
    std::shared_ptr<const TouchItMaterial> Special(DataReader& root, const char* field) {
        std::string name;
        root.Read(field, name, true);
        const auto it = m_materials.find(name);
        if (it == m_materials.end()) root.Fail(field, "no material named \"" + name + "\"");
        return it->second;
    }

    std::string m_file;
    std::map<std::string, std::shared_ptr<const TouchItMaterialLook>> m_looks;
    std::map<std::string, std::shared_ptr<const TouchItMaterialPhysics>> m_physics;
    // Filled from both material lists; used to refuse repeated names and to resolve the special
    // materials.
    std::map<std::string, std::shared_ptr<const TouchItMaterial>> m_materials;
};

}  // namespace

namespace {
// Returns the lowest matching position, or -1 if there is none. Each element is dereferenced
// unchecked, so the list must hold no null pointers; ReadMaterials adds none.
template <class Match>
int FirstIndex(const std::vector<std::shared_ptr<const TouchItMaterial>>& list, Match match) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (match(*list[i])) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

// Searches Materials before OtherMaterials. Names are unique in a table that was read from JSON,
// so the order matters only for a list put together by hand.
std::shared_ptr<const TouchItMaterial> TouchItMaterialList::Find(const std::string& name) const {
    for (const auto* list : {&Materials, &OtherMaterials}) {
        for (const auto& m : *list) {
            if (m->Name == name) return m;
        }
    }
    return nullptr;
}

// Compares identity, not content: a copy of a material, or one of the same name from another
// table, gives -1.
int TouchItMaterialList::IndexOf(const TouchItMaterial& material) const {
    return FirstIndex(Materials, [&](const TouchItMaterial& m) { return &m == &material; });
}

// Several materials may share a look, in which case the first one wins. Only Material is compared,
// so a look used just as an AlternateMaterial counts as no match.
int TouchItMaterialList::IndexOf(const TouchItMaterialLook& look) const {
    // The authoring path wants a usable number, so no match is entry 0.
    return std::max(0, FirstIndex(Materials, [&](const TouchItMaterial& m) { return m.Material.get() == &look; }));
}

TouchItMaterialList TouchItMaterialList::FromJson(const nlohmann::json& root, const std::string& fileName) {
    return TableReader(fileName).Read(root);
}

TouchItMaterialList TouchItMaterialList::LoadFile(const std::string& path) {
    // Binary mode passes the bytes to the parser unchanged, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DataError(path + ": cannot open the file");
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(DataReader::Parse(text.str(), path), path);
}

const TouchItMaterialList& TouchItMaterialList::Load() {
    // A function-local static is initialised once, even with several threads calling. If loading
    // throws, it stays uninitialised and the next call tries again. The returned reference stays
    // valid until static objects are destroyed at exit.
    static const TouchItMaterialList table = [] {
        const std::string name = "data/materials.json";
        return FromJson(DataReader::LoadResource(name), name);
    }();
    return table;
}

}  // namespace qw
