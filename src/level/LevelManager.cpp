/*
 * Builds a playable level out of numbered section records and keeps what is needed to build it
 * again. A load clears the old level, restores section objects under LevelParent, moves stacked
 * sections to their joins, gathers goals and collectables into LoadedLevelStats, places the
 * character and then tells the load listener. A stack lives in m_levelSections and a lone sandbox
 * section in m_level; ClearLevel empties both, and the other methods choose their source by which
 * one is filled. The loaders also record what kind of load they did, and RetryLevel reads those
 * marks to pick the same loader again.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <numeric>

#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "flow/GameStateManager.h"
#include "level/DailyLevelGenerator.h"
#include "level/LevelCamera.h"
#include "level/LevelCharacter.h"
#include "level/LevelLoadListener.h"
#include "level/LevelProgress.h"
#include "level/LevelSavePoint.h"
#include "level/SectionJoin.h"
#include "level/TouchItLevel.h"
#include "level/TouchItLevelRestore.h"
#include "objects/PolyShatter.h"
#include "objects/TouchIt.h"
#include "persist/DataStore.h"

namespace qw {

namespace {

// "1,13,24": section numbers as the log shows them.
std::string JoinIds(const std::vector<int>& ids) {
    std::string joined;
    for (int id : ids) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += std::to_string(id);
    }
    return joined;
}

// The material index comes from the section record, so a negative or too large one gives null
// instead of reading past the list. Callers test for null before they use the flags.
const TouchItMaterial* MaterialOf(const TouchItMaterialList& list, const TouchItObject& obj) {
    if (obj.Material < 0 || static_cast<size_t>(obj.Material) >= list.Materials.size()) {
        return nullptr;
    }
    return list.Materials[static_cast<size_t>(obj.Material)].get();
}

void DestroyChildren(GameObject* parent) {
    if (parent == nullptr) {
        return;
    }
    // A copy: destroying outside a frame detaches children at once.
    const std::vector<GameObject*> children = parent->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->Destroy();
    }
}

bool HasBottomConnection(const TouchItLevel& level) {
    return std::any_of(level.Connections.begin(), level.Connections.end(), [](const LevelConnectionObject& c) {
        return c.ConnectionType == LevelConnectionType::BOTTOMLEFT || c.ConnectionType == LevelConnectionType::BOTTOMRIGHT;
    });
}

// Entries are dereferenced without a test: LoadLevelSections skips a section that fails to load,
// so a stack holds no null.
nlohmann::json Ids(const LevelManager::Sections& sections) {
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& s : sections) {
        ids.push_back(s->Id);
    }
    return ids;
}

}  // namespace

void LevelManager::Awake() {
    SingletonComponent<LevelManager>::Awake();
    // A second manager stops here, before it could reseed the random generator or take over the
    // connections of the first one.
    if (Instance() != this) {
        return;
    }
    PolyShatter::Init();
    // The daily pool; a broken file throws DataError naming it.
    LevelList = LevelMetadataList::Load();
    // The loaders build their random seeds from this value, so it has to be set before the first
    // load.
    s_dailySeed = LevelCatalogue::DailySeed();
    Random::InitState(s_dailySeed);
    GameStateManager::Connect<FlowLevel>(&FlowSeams::Level, this);
    StoreLevels::Connect(this);
}

std::unordered_set<std::string> LevelManager::LevelKeys() const {
    const auto keys = LevelCatalogue::GetAllLevelKeysAsSet();
    return std::unordered_set<std::string>(keys.begin(), keys.end());
}

void LevelManager::SetupLevelObjects() { TouchIt::Setup(); }

// Brings the saved record in line with the catalogue and writes it at most once.
void LevelManager::Start() {
    DataStore* store = DataStore::Instance();
    const bool clamped = store != nullptr && store->ClampLastSelected(LevelCatalogue::LevelCount);
    // Purge stands first in the test on purpose: with the operands swapped, a clamped selection
    // would short-circuit it and the purge would not run.
    if (DataStore::Purge() || clamped) {
        DataStore::Save();
    }
}

// Mirrors Awake: a second manager never connected, so it must not disconnect the real one. The
// test comes before the base class teardown, while Instance can still be compared.
void LevelManager::OnDestroy() {
    if (Instance() == this) {
        GameStateManager::Disconnect<FlowLevel>(&FlowSeams::Level, this);
        StoreLevels::Disconnect(this);
    }
    SingletonComponent<LevelManager>::OnDestroy();
}

// The regular, generated, debug and stack loaders call this before they restore objects, so
// objects made by the load already find the new time.
void LevelManager::MarkLoadTime() {
    m_levelLoadTime = Time::unscaledTime();
    // Level objects time their trigger window from the load, not from the
    // flow's setup a frame or more later.
    TouchIt::s_levelLoadTime = m_levelLoadTime;
}

// An uncatalogued number returns before anything is touched, so asking for the level after the
// last one leaves the current level standing. A section missing later on is different: the old
// level is gone by then, and the half-built one is cleared too.
bool LevelManager::LoadRegularLevel(int levelNumber, bool beginAtStart) {
    if (!LevelCatalogue::IsCatalogued(levelNumber)) {
        return false;
    }
    MarkLoadTime();
    // Clearing these three marks is what makes RetryLevel come back to this loader.
    m_isGeneratedLevel = false;
    m_debugLevelSection = -1;
    m_stackSectionIds.clear();
    SelectLevel(levelNumber);
    LevelCharacter* players = LevelCharacter::Connected();
    if (beginAtStart) {
        m_spawnPointId = 0;
    }
    if (players != nullptr) {
        players->ClearCollectables(!beginAtStart);
    }
    ClearLevel();
    // The same level on the same day gets the same seed, so a retry repeats its random choices.
    // With a daily seed of 738860, level 3 uses 3 + 738860 + 1000 = 739863.
    Random::InitState(levelNumber + s_dailySeed + 1000);

    const LevelInfo& info = LevelCatalogue::Levels()[static_cast<size_t>(levelNumber)];
    m_levelSections = LoadLevelSections(*LevelParent, MaterialList, levelNumber);
    // The stacker leaves out a section it cannot load, so the counts tell whether the level is
    // whole: five listed and four built means the load is refused.
    if (m_levelSections.size() != info.Sections.size()) {
        Logger::LogError("Level " + std::to_string(levelNumber) + " cannot be built: a section is missing");
        ClearLevel();
        return false;
    }
    const std::string key = LevelCatalogue::GetLevelKey(levelNumber, GameMode::Normal);
    RemoveCollectedCollectables(key, true);
    // The catalogue's goals replace the section sums.
    LoadedLevelStats.GoalJumps = info.Jumps;
    LoadedLevelStats.GoalTime = info.Time;
    Respawn(m_spawnPointId);
    MarkExtents();
    FinishLoad(key);
    return true;
}

// Rebuilds the day's level from the daily seed alone, so the same length gives the same sections
// until the seed changes. Unlike a regular level it may lack a section; it fails when none was
// built.
bool LevelManager::GenerateLevel(int levelLength, bool beginAtStart) {
    MarkLoadTime();
    // Save point ids belong to one particular stack. When the length differs from the last
    // generated level, the stored id would point into another level, so the run starts at the
    // bottom even if the caller asked to continue.
    const bool fromStart = beginAtStart || levelLength != m_generatedLevelLength;
    if (fromStart) {
        m_spawnPointId = 0;
    }
    if (LevelCharacter* players = LevelCharacter::Connected()) {
        players->ClearCollectables(!fromStart);
    }
    m_generatedLevelLength = levelLength;
    m_isGeneratedLevel = true;
    // Set before the key is made below, because GetLevelKey is given this number.
    s_levelNumber = -1;
    m_debugLevelSection = -1;
    m_stackSectionIds.clear();
    ClearLevel();
    Random::InitState(s_dailySeed);

    m_levelSectionIds = CreateRandomLevelList(LevelList, levelLength);
    Logger::Log("Random level: " + JoinIds(m_levelSectionIds));
    const std::string key = LevelCatalogue::GetLevelKey(s_levelNumber, GameMode::None);
    m_levelSections = LoadLevelSections(*LevelParent, MaterialList, m_levelSectionIds, key);
    RemoveCollectedCollectables(key, true);
    RemoveAnimations();
    Respawn(m_spawnPointId);
    MarkExtents();
    FinishLoad(key);
    return !m_levelSections.empty();
}

// Works in two ways. In Sandbox mode the section is loaded alone into m_level and the character
// starts at the spawn point kept in the data store, so restart has no effect. In other modes the
// section is stacked between the common ones, and restart decides whether m_spawnPointId goes back
// to 0.
bool LevelManager::LoadDebugLevel(int id, bool restart) {
    s_levelNumber = -1;
    m_debugLevelSection = id;
    m_stackSectionIds.clear();
    m_levelSections.clear();
    MarkLoadTime();
    const bool sandbox = LevelCatalogue::CurrentMode() == GameMode::Sandbox;
    if (!sandbox) {
        // Read just to see which connections the section has; the stacker loads its own copy
        // later.
        const std::unique_ptr<TouchItLevel> record = TouchItLevel::Load(id);
        std::vector<int> list;
        // The list runs from bottom to top, so the common bottom section goes in before the
        // section itself. Section 12 with connections at both ends gives 47, 12, 46; with a top
        // connection alone it gives 12, 46.
        if (record && HasBottomConnection(*record)) {
            list.push_back(s_commonBottomSection);
        }
        list.push_back(id);
        if (record && (record->HasTopLeftConnection() || record->HasTopRightConnection())) {
            list.push_back(s_commonTopSection);
        }
        ClearLevel();
        const bool ok = record != nullptr && StackDebugSections(list, restart);
        return FinishDebugLoad(ok, "Section " + std::to_string(id), true);
    }
    LevelCharacter* players = LevelCharacter::Connected();
    DataStore* store = DataStore::Instance();
    ClearLevel();
    Random::InitState(s_dailySeed);
    const bool ok = LoadLevelByFile(id);
    Respawn(store != nullptr ? store->SandboxSpawnPointId : 0);
    // A stacked load resets the statistics inside LoadLevelSections. This path does not pass
    // through there, so it resets and counts by itself.
    ResetStats(std::string());
    if (m_level) {
        for (const TouchItObject& obj : m_level->Objects) {
            const TouchItMaterial* material = MaterialOf(MaterialList, obj);
            if (material != nullptr && material->IsCollectable && obj.TouchItRef) {
                LoadedLevelStats.CollectableCount++;
                // The "Sandbox" prefix must equal the key FinishDebugLoad passes on for removal,
                // or ids counted here would not match ids looked up there. Counting comes before
                // removal, so collectables found earlier are included.
                LoadedLevelStats.CollectableIds.push_back(GetCollectableId("Sandbox", *obj.TouchItRef));
            }
        }
    }
    if (players != nullptr) {
        players->ClearCollectables(false);
    }
    return FinishDebugLoad(ok, "Section " + std::to_string(id), false);
}

// On a retry ids is m_stackSectionIds itself. Nothing here may clear that member before the stack
// is built, or the list would be lost; the assignment to itself leaves it unchanged.
bool LevelManager::LoadSectionStack(const std::vector<int>& ids, bool restart) {
    s_levelNumber = -1;
    m_debugLevelSection = -1;
    m_stackSectionIds = ids;
    m_levelSections.clear();
    MarkLoadTime();
    ClearLevel();
    // Joins chosen at random come out the same on every retry.
    Random::InitState(s_dailySeed);
    const bool ok = !ids.empty() && StackDebugSections(ids, restart);
    return FinishDebugLoad(ok, "Sections " + JoinIds(ids), true);
}

// Expects a cleared level, since it does not clear one itself. The result is false as soon as one
// listed section was left out, even though the others have been placed.
bool LevelManager::StackDebugSections(const std::vector<int>& list, bool restart) {
    m_levelSections = LoadLevelSections(*LevelParent, MaterialList, list, "Debug");
    if (restart) {
        m_spawnPointId = 0;
    }
    if (LevelCharacter* players = LevelCharacter::Connected()) {
        players->ClearCollectables(!restart);
    }
    Respawn(m_spawnPointId);
    return m_levelSections.size() == list.size();
}

// The stacked flag chooses both the key and the container that is searched for collectables, so it
// must agree with how the level was loaded: true for m_levelSections, false for m_level.
bool LevelManager::FinishDebugLoad(bool ok, const std::string& what, bool stacked) {
    m_isGeneratedLevel = false;
    if (!ok) {
        Logger::LogError(what + " cannot be loaded");
        return false;
    }
    const std::string key = stacked ? "Debug" : "Sandbox";
    RemoveCollectedCollectables(key, stacked);
    MarkExtents();
    FinishLoad(key);
    return true;
}

// The old level is cleared before the file is read, so a failed load leaves an empty level.
// Clearing also empties m_levelSections, and that is what makes SavePoints turn to m_level.
bool LevelManager::LoadLevelByFile(int levelFile) {
    ClearLevel();
    m_level = TouchItLevel::Load(levelFile);
    if (!m_level) {
        return false;
    }
    m_level->ParentObjRef = LevelParent;
    TouchItLevelRestore::RestoreLevel(*m_level, MaterialList, LevelParent.get(), true);
    return true;
}

// The number indexes the catalogue unchecked, so it must be a catalogued one; LoadRegularLevel
// tests that before it calls.
LevelManager::Sections LevelManager::LoadLevelSections(GameObject& parent, const TouchItMaterialList& materialList,
                                                       int levelId) {
    return LoadLevelSections(parent, materialList, LevelCatalogue::Levels()[static_cast<size_t>(levelId)].Sections,
                             LevelCatalogue::GetLevelKey(levelId, GameMode::Normal));
}

// Replaces the whole record, so goal sums and collectable counts start from their defaults; it has
// to run before counting. The two "previous" values are read now so that they hold the state from
// before this run.
void LevelManager::ResetStats(const std::string& levelKey) {
    LoadedLevelStats = LevelStats();
    const DataStore* store = DataStore::Instance();
    LoadedLevelStats.PreviousCollectableTotal = store != nullptr ? static_cast<int>(store->CollectablesFound.Count()) : 0;
    LoadedLevelStats.PreviousMaxHeight = LevelProgress::GetLevelMaxHeight(levelKey);
}

// Works up the list, handing each section the last one that loaded and the running origin in
// prevPosition. After a missing section the next one therefore joins onto the last that did load.
LevelManager::Sections LevelManager::LoadLevelSections(GameObject& parent, const TouchItMaterialList& materialList,
                                                       const std::vector<int>& sectionIds,
                                                       const std::string& levelKey) {
    ResetStats(levelKey);
    Vector3 prevPosition;
    Sections sections;
    int savePointId = 0;
    for (size_t i = 0; i < sectionIds.size(); ++i) {
        const int id = sectionIds[i];
        const TouchItLevel* prev = sections.empty() ? nullptr : sections.back().get();
        // The background flag is true for the first list entry alone, so a stack does not restore
        // one background per section.
        std::unique_ptr<TouchItLevel> s = LoadLevelSection(parent, materialList, id, prev, i == 0, prevPosition);
        if (!s) {
            Logger::LogError("Section " + std::to_string(id) + " is missing from the level");
            continue;
        }
        // List entries 0, 2 and 4 move by -0.5 in depth while 1 and 3 stay, so neighbours differ
        // in depth without the stack drifting further away as it grows. Moving the holder takes
        // its children along.
        if (i % 2 == 0) {
            Transform& t = s->ParentObjRef->transform();
            Vector3 p = t.localPosition();
            p.z += s_sectionDepthStep;
            t.SetLocalPosition(p);
        }
        // File ids can repeat between sections, so a stack is renumbered with one running counter:
        // sections with two and one save points get 0, 1 and then 2. A lone section keeps its file
        // ids.
        if (sectionIds.size() >= 2) {
            // Numbered from the bottom of the level up.
            std::vector<LevelSavePointObject*> points;
            for (LevelSavePointObject& point : s->SavePoints) {
                points.push_back(&point);
            }
            // Pointers are sorted, so the records keep their file order, and points at equal
            // height are numbered in that order.
            std::stable_sort(points.begin(), points.end(), [](const auto* a, const auto* b) {
                return a->Position.y < b->Position.y;
            });
            for (LevelSavePointObject* point : points) {
                point->Id = savePointId++;
                // The live object holds its own record, which must carry the new id as well.
                if (point->Ref) {
                    point->Ref->Record.Id = point->Id;
                    point->Ref->gameObject().SetName("SavePoint" + std::to_string(point->Id));
                }
            }
        }
        for (const TouchItObject& obj : s->Objects) {
            const TouchItMaterial* material = MaterialOf(materialList, obj);
            if (material == nullptr) {
                continue;
            }
            if (material->IsCollectable && obj.TouchItRef) {
                LoadedLevelStats.CollectableCount++;
                LoadedLevelStats.CollectableIds.push_back(GetCollectableId(levelKey, *obj.TouchItRef));
            } else if (material->IsGoal && obj.ObjRef) {
                // Read after the section has been moved to its join, so this is the height in the
                // finished stack. With several goals the last one visited, in the highest section,
                // remains.
                LoadedLevelStats.GoalHeight = obj.ObjRef->transform().position().y;
            }
        }
        // The range test guards the table index. A section outside the catalogue is still built
        // but adds nothing to the goals.
        if (id >= 0 && id < LevelCatalogue::SectionCount) {
            LoadedLevelStats.GoalJumps += LevelCatalogue::Sections()[static_cast<size_t>(id)].Jumps;
            LoadedLevelStats.GoalTime += LevelCatalogue::Sections()[static_cast<size_t>(id)].Time;
        }
        sections.push_back(std::move(s));
    }
    return sections;
}

// Restores the section at its file coordinates first and then shifts its content to the join. The
// returned record refers to its holder object, which belongs to the scene under parent and not to
// the record.
std::unique_ptr<TouchItLevel> LevelManager::LoadLevelSection(GameObject& parent, const TouchItMaterialList& materialList,
                                                             int sectionId, const TouchItLevel* prevSection,
                                                             bool background, Vector3& prevPosition) {
    std::unique_ptr<TouchItLevel> s = TouchItLevel::Load(sectionId);
    if (!s) {
        return nullptr;
    }
    // Made after the record has loaded, so a failed section leaves no empty object in the scene.
    GameObject* holder = parent.scene().CreateObject("Section_" + std::to_string(sectionId), &parent);
    s->ParentObjRef = holder->ref();
    TouchItLevelRestore::RestoreLevel(*s, materialList, holder, background);

    const SectionJoin join = SectionJoin::Choose(prevSection, *s);
    if (prevSection != nullptr && join.Top == nullptr) {
        Logger::LogError("Invalid previous section!");
    }
    // Without a meeting pair the section stays at its file position, and
    // its save points and the next section go with where it really is.
    const Vector2 origin = join.Top != nullptr ? prevPosition.XY() + join.Offset() : Vector2();
    if (join.Top != nullptr) {
        for (GameObject* child : holder->transform().children()) {
            Transform& t = child->transform();
            const Vector3 p = t.position();
            t.SetPosition(Vector3(p.XY() + origin, p.z));
        }
        // Bodies follow at once, so rays cast in this frame (the save points'
        // placement) meet the level where it is drawn.
        PhysicsWorld::Of(holder->scene()).SyncTransforms();
        // Joints were anchored where the section was restored; hinges on the
        // world would sweep their bodies back there every step.
        for (Joint* joint : holder->GetComponentsInChildren<Joint>()) {
            joint->Reanchor();
        }
    }
    prevPosition = Vector3(origin, 0);
    // Save point records hold positions of their own and do not follow the moved objects. Respawn
    // reads them, so they get the same shift.
    for (LevelSavePointObject& point : s->SavePoints) {
        point.Position += origin;
    }
    return s;
}

// The records own the sections and the pool borrows them, so the records must live until Choose
// returns. The pointers stay good while the vector grows because each section is a separate
// allocation. An unreadable section enters the pool as null.
std::vector<int> LevelManager::CreateRandomLevelList(const LevelMetadataList& levelList, int sectionCount) {
    std::vector<std::unique_ptr<TouchItLevel>> records;
    std::vector<const TouchItLevel*> pool;
    for (int id : levelList.Ids) {
        records.push_back(TouchItLevel::Load(id));
        if (records.back()) {
            records.back()->Id = id;  // the pool's number names the section
        }
        pool.push_back(records.back().get());
    }
    return DailyLevelGenerator::Choose(pool, sectionCount);
}

std::string LevelManager::GetCollectableId(const std::string& levelKey, const TouchIt& touchIt) {
    return LevelCatalogue::GetCollectableId(levelKey, touchIt.Id);
}

// The pointers lead into the loaded records and dangle after the next ClearLevel, so use them at
// once and do not store them.
std::vector<LevelSavePointObject*> LevelManager::SavePoints() {
    std::vector<LevelSavePointObject*> points;
    if (!m_levelSections.empty()) {
        for (const auto& s : m_levelSections) {
            for (LevelSavePointObject& point : s->SavePoints) {
                points.push_back(&point);
            }
        }
    } else if (m_level) {
        for (LevelSavePointObject& point : m_level->SavePoints) {
            points.push_back(&point);
        }
    }
    return points;
}

// A level without save points returns at once: no character, no camera move and no goal search.
// Otherwise it also refreshes the goal, which is how the loaders get theirs.
void LevelManager::Respawn(int spawnPointId) {
    const std::vector<LevelSavePointObject*> candidates = SavePoints();
    if (candidates.empty()) {
        return;
    }
    auto chosen = std::find_if(candidates.begin(), candidates.end(),
                               [spawnPointId](const LevelSavePointObject* p) { return p->Id == spawnPointId; });
    // An id unknown to this level falls back to the lowest point by height. The stored
    // m_spawnPointId is not corrected.
    if (chosen == candidates.end()) {
        chosen = std::min_element(candidates.begin(), candidates.end(),
                                  [](const auto* a, const auto* b) { return a->Position.y < b->Position.y; });
    }
    const Vector2 position = (*chosen)->Position;
    if (LevelCharacter* players = LevelCharacter::Connected(); players != nullptr && LevelParent) {
        players->RespawnCharacter(*LevelParent, position);
    }
    // The rig, when there is one, forgets its easing; a bare camera just jumps.
    if (LevelCamera* rig = LevelCamera::Connected()) {
        rig->JumpTo(position);
    }
    if (Camera* camera = Camera::Main()) {
        Transform& t = camera->transform();
        // The camera's own depth is kept; just x and y follow the character.
        t.SetPosition(Vector3(position, t.position().z));
    }
    Trace::Emit("respawn", {{"id", (*chosen)->Id}, {"x", position.x}, {"y", position.y}});
    FindLevelGoal();
}

// Searches stacks alone, so a sandbox section sets no goal here.
void LevelManager::FindLevelGoal() {
    if (m_levelSections.empty()) {
        return;
    }
    for (const auto& s : m_levelSections) {
        for (const TouchItObject& obj : s->Objects) {
            const TouchItMaterial* material = MaterialOf(MaterialList, obj);
            if (material != nullptr && material->IsGoal && obj.ObjRef) {
                m_goalObject = obj.ObjRef;
                m_goalRenderer = RefTo<Renderer>(obj.ObjRef->GetComponent<Renderer>());
                // Leaves the inner loop only. The search goes on with the next section up, so a
                // goal higher in the stack replaces one found below.
                break;
            }
        }
    }
}

// Tests whether two rectangles overlap on both axes, with touching edges counted as visible: a
// view from 0 to 10 and a goal from 10 to 12 pass, since 10 <= 10 and 0 <= 12. A goal without a
// renderer or without bounds is not visible.
bool LevelManager::GoalVisible() const {
    const Renderer* renderer = m_goalRenderer.get();
    const Camera* camera = Camera::Main();
    if (renderer == nullptr || camera == nullptr || !renderer->visible() || !renderer->isActiveAndEnabled()) {
        return false;
    }
    const std::optional<Rect> bounds = renderer->Bounds();
    const Rect view = camera->WorldBounds();
    return bounds && bounds->x <= view.x + view.width && view.x <= bounds->x + bounds->width &&
           bounds->y <= view.y + view.height && view.y <= bounds->y + bounds->height;
}

void LevelManager::MarkExtents() {
    const Rect bounds = TouchIt::GetBoundsAll();
    // The two markers are made on the first load and then reused. They are not created under
    // LevelParent or FragmentParent, so ClearLevel does not destroy them.
    if (!m_levelExtentMin) {
        m_levelExtentMin = gameObject().scene().CreateObject("LevelExtentMin")->ref();
        m_levelExtentMax = gameObject().scene().CreateObject("LevelExtentMax")->ref();
    }
    // Opposite corners of the bounds: x -4, y 0, width 20 and height 50 put the markers at (-4, 0)
    // and (16, 50).
    m_levelExtentMin->transform().SetPosition(Vector2(bounds.x, bounds.y));
    m_levelExtentMax->transform().SetPosition(Vector2(bounds.x + bounds.width, bounds.y + bounds.height));
}

// Null until a first load has made the markers; the same holds for the maximum.
Transform* LevelManager::LevelExtentMin() const {
    return m_levelExtentMin ? &m_levelExtentMin->transform() : nullptr;
}

Transform* LevelManager::LevelExtentMax() const {
    return m_levelExtentMax ? &m_levelExtentMax->transform() : nullptr;
}

// The key must be the one the ids were counted under, or nothing matches. LoadedLevelStats is left
// alone, so its count still includes what is removed here.
void LevelManager::RemoveCollectedCollectables(const std::string& levelKey, bool sectionList) {
    const DataStore* store = DataStore::Instance();
    const LevelCharacter* players = LevelCharacter::Connected();
    auto remove = [&](TouchItLevel& level) {
        for (TouchItObject& obj : level.Objects) {
            const TouchItMaterial* material = MaterialOf(MaterialList, obj);
            TouchIt* ti = obj.TouchItRef.get();
            if (material == nullptr || !material->IsCollectable || ti == nullptr) {
                continue;
            }
            const std::string id = GetCollectableId(levelKey, *ti);
            const bool found = store != nullptr && store->CollectablesFound.ContainsKey(id);
            // Collectables banked in this run apply to stacks; a sandbox section checks the saved
            // record alone.
            const bool banked = sectionList && players != nullptr && players->IsSavedCollectable(id);
            if (found || banked) {
                ti->Cleanup();
                obj.ObjRef.reset();
            }
        }
    };
    if (sectionList) {
        for (const auto& s : m_levelSections) {
            remove(*s);
        }
    } else if (m_level) {
        remove(*m_level);
    }
}

void LevelManager::RemoveAnimations() {
    // Daily levels show no animated figures.
    for (const auto& s : m_levelSections) {
        for (GameObject* child : s->ParentObjRef->transform().children()) {
            if (child->name() == "Animation") {
                child->Destroy();
            }
        }
        s->Animations.clear();
    }
}

// Comes last in a load because the listener may look at the level's objects, which must be placed
// by then. The trace lists the one sandbox section if m_level is set, else the stack from the
// bottom up.
void LevelManager::FinishLoad(const std::string& levelKey) {
    nlohmann::json sections = m_level ? nlohmann::json::array({m_level->Id}) : Ids(m_levelSections);
    Trace::Emit("load", {{"mode", GameModeName(LevelCatalogue::CurrentMode())}, {"level", s_levelNumber}, {"key", levelKey}, {"sections", sections}});
    if (LevelLoadListener* listener = LevelLoadListener::Connected()) {
        listener->OnLevelLoaded();
    }
}

// Drops the scene objects and the records describing them, but leaves the spawn point and the
// marks RetryLevel reads, so a level can be cleared and still be retried.
void LevelManager::ClearLevel() {
    TouchIt::ClearAll();
    DestroyChildren(LevelParent.get());
    ClearFragments();
    m_level.reset();
    m_levelSections.clear();
    m_goalObject.reset();
    m_goalRenderer.reset();
}

void LevelManager::ClearFragments() { DestroyChildren(FragmentParent.get()); }

// The loaders set their own mark and reset the others, so a finished load leaves one branch that
// fits; with no mark set, the level is a catalogued one. With beginAtStart false, a stack restarts
// at the stored spawn point.
bool LevelManager::RetryLevel(bool beginAtStart) {
    if (!m_stackSectionIds.empty()) {
        return LoadSectionStack(m_stackSectionIds, beginAtStart);
    }
    if (m_debugLevelSection != -1) {
        return LoadDebugLevel(m_debugLevelSection, beginAtStart);
    }
    if (m_isGeneratedLevel) {
        return GenerateLevel(m_generatedLevelLength, beginAtStart);
    }
    return LoadRegularLevel(s_levelNumber, beginAtStart);
}

void LevelManager::SkipLevelSection() {
    if (m_levelSections.empty()) {
        return;
    }
    std::vector<LevelSavePointObject*> points = SavePoints();
    auto current = std::find_if(points.begin(), points.end(),
                                [this](const LevelSavePointObject* p) { return p->Id == m_spawnPointId; });
    // Nothing happens at the last save point or when the current id is not found. The first test
    // must come first, since stepping past the end iterator is not allowed.
    if (current == points.end() || current + 1 == points.end()) {
        return;
    }
    m_spawnPointId = (*(current + 1))->Id;
    Respawn(m_spawnPointId);
}

// Changes the selection in the data store without saving it here.
void LevelManager::SelectLevel(int level) {
    s_levelNumber = level;
    if (DataStore* store = DataStore::Instance()) {
        store->LastSelected = level;
    }
}

// Answers for m_level, so a stacked level gives 0. An object already being destroyed can still be
// reached through its reference, hence the extra test that counts it as gone.
int LevelManager::GetCollectablesRemaining() const {
    if (!m_level) {
        return 0;
    }
    int remaining = 0;
    for (const TouchItObject& obj : m_level->Objects) {
        const TouchItMaterial* material = MaterialOf(MaterialList, obj);
        remaining += material != nullptr && material->IsCollectable && obj.TouchItRef && !obj.TouchItRef->IsBeingDestroyed ? 1 : 0;
    }
    return remaining;
}

int LevelManager::GetLevelComplete(bool solved, bool timeGoalMet, bool jumpGoalMet) const {
    return LevelProgress::GetLevelComplete(solved, timeGoalMet, jumpGoalMet);
}

void LevelManager::SetLevelCompletion(int completion) {
    m_currentLevelCompletion = completion;
    LevelProgress::SetLevelCompletion(GetLevelKey(), completion);
}

int LevelManager::GetLevelCompletion() const { return LevelProgress::GetLevelCompletion(GetLevelKey()); }

// The cached completion takes this value too, whichever level it is given for.
void LevelManager::SetLevelCompletion(int level, int completion) {
    m_currentLevelCompletion = completion;
    LevelProgress::SetLevelCompletion(LevelCatalogue::GetLevelKey(level, GameMode::None), completion);
}

int LevelManager::GetLevelCompletion(int level) const {
    return LevelProgress::GetLevelCompletion(LevelCatalogue::GetLevelKey(level, GameMode::None));
}

int LevelManager::GetMinJumpCount(const std::string& key) const { return LevelProgress::GetMinJumpCount(key); }

float LevelManager::GetMinTime(const std::string& key) const { return LevelProgress::GetMinTime(key); }

void LevelManager::SetMinJumps(int jumps) { LevelProgress::SetMinJumps(GetLevelKey(), jumps); }

void LevelManager::SetMinTime(float time) { LevelProgress::SetMinTime(GetLevelKey(), time); }

bool LevelManager::HasCompletedTutorial() const { return LevelProgress::HasCompletedTutorial(); }

}  // namespace qw
