#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "flow/FlowLevel.h"
#include "level/LevelCatalogue.h"
#include "level/LevelMetadataList.h"
#include "level/LevelStats.h"
#include "level/TouchItLevel.h"
#include "objects/TouchItMaterialList.h"
#include "persist/StoreLevels.h"

namespace qw {

class GameObject;
class Renderer;
class TouchIt;
class Transform;

// Builds the level that is played: a catalogued level, today's daily level
// or a single sandbox or debug section, stacked so that each section's
// bottom connection meets the top connection of the one below. Places the
// character at a save point, finds the goal and the level's extents, and
// answers the game flow's questions about goals and progress.
class LevelManager : public SingletonComponent<LevelManager>, public FlowLevel, public StoreLevels {
public:
    using Sections = std::vector<std::unique_ptr<TouchItLevel>>;

    // Depth step between neighbouring sections.
    static constexpr float s_sectionDepthStep = -0.5f;
    // Sections the debug loader puts below and above a single section.
    static constexpr int s_commonBottomSection = 47;
    static constexpr int s_commonTopSection = 46;

    // Today's seed, Year x 365 + DayOfYear, taken when the manager starts.
    static inline int s_dailySeed = 0;
    static inline LevelStats LoadedLevelStats;

    TouchItMaterialList MaterialList;
    LevelMetadataList LevelList;  // Ids: the daily pool
    Ref<GameObject> LevelParent;
    Ref<GameObject> FragmentParent;

    // The number of the current catalogued level; -1 for generated, sandbox
    // and debug levels.
    static int CurrentLevelNumber() { return s_levelNumber; }
    static void SetLevelNumber(int number) { s_levelNumber = number; }

    bool LoadRegularLevel(int levelNumber, bool beginAtStart);
    bool LoadNextLevel() { return LoadRegularLevel(s_levelNumber + 1, true); }
    // False when no section of the level could be loaded.
    bool GenerateLevel(int levelLength, bool beginAtStart);
    // A sandbox level in Sandbox mode, else a debug level between the
    // common bottom and top sections.
    bool LoadDebugLevel(int id, bool restart);
    // A debug level of exactly these sections, bottom first, joined as they
    // come; a retry rebuilds the same stack.
    bool LoadSectionStack(const std::vector<int>& ids, bool restart);
    // Clears the level and restores section levelFile, unstacked, with its
    // background.
    bool LoadLevelByFile(int levelFile);

    // Stacks the sections of catalogued level levelId under its key.
    static Sections LoadLevelSections(GameObject& parent, const TouchItMaterialList& materialList, int levelId);
    // Stacks the given sections bottom first. A section that cannot be
    // loaded is logged and left out, so a caller that needs them all
    // compares the counts.
    static Sections LoadLevelSections(GameObject& parent, const TouchItMaterialList& materialList,
                                      const std::vector<int>& sectionIds, const std::string& levelKey);
    // Loads, restores and places one section on top of prevSection;
    // prevPosition is the world position of the previous section's file
    // origin, and becomes this one's. Null when the section cannot be loaded.
    static std::unique_ptr<TouchItLevel> LoadLevelSection(GameObject& parent, const TouchItMaterialList& materialList,
                                                          int sectionId, const TouchItLevel* prevSection,
                                                          bool background, Vector3& prevPosition);
    // The sections of a daily level of sectionCount sections from the pool.
    static std::vector<int> CreateRandomLevelList(const LevelMetadataList& levelList, int sectionCount);
    static std::string GetDailyLevelKey(double dayOffset) { return LevelCatalogue::GetDailyLevelKey(dayOffset); }
    // "<level key>-<object id>".
    static std::string GetCollectableId(const std::string& levelKey, const TouchIt& touchIt);

    // Creates the character at the save point with this id, or at the
    // lowest one when none has it.
    void Respawn(int spawnPointId);
    void FindLevelGoal();
    // Every live level object is made ready for a fresh run.
    void SetupLevelObjects() override;
    void ClearLevel() override;
    void ClearFragments() override;
    // Reloads what was loaded; from the bottom, or from the current save
    // point. False when it could not be loaded again.
    bool RetryLevel(bool beginAtStart) override;
    // Developer aid: recreates the character at the next save point up.
    void SkipLevelSection();
    void SelectLevel(int level);

    const TouchItLevel* Level() const { return m_level.get(); }
    const Sections& LevelSections() const { return m_levelSections; }
    float LoadTime() const { return m_levelLoadTime; }
    // The current spawn point outside the sandbox.
    int SpawnPointId() const { return m_spawnPointId; }
    void SetSpawnPointId(int id) { m_spawnPointId = id; }
    bool IsGeneratedLevel() const { return m_isGeneratedLevel; }
    int DebugLevelSection() const { return m_debugLevelSection; }
    const std::vector<int>& LevelSectionIds() const { return m_levelSectionIds; }
    GameObject* GoalObject() const { return m_goalObject.get(); }
    // The goal is drawn and inside the main camera's view.
    bool GoalVisible() const;
    int CurrentLevelCompletion() const { return m_currentLevelCompletion; }
    int LevelCount() const { return LevelCatalogue::LevelCount; }
    Transform* LevelExtentMin() const;
    Transform* LevelExtentMax() const;
    // Collectables of the loaded sandbox level still in the scene.
    int GetCollectablesRemaining() const;

    // What the game flow asks.
    int LevelNumber() const override { return s_levelNumber; }
    int GetJumpGoal() const override { return LoadedLevelStats.GoalJumps; }
    float GetTimeGoal() const override { return LoadedLevelStats.GoalTime; }
    int GetLevelComplete(bool solved, bool timeGoalMet, bool jumpGoalMet) const override;
    void SetLevelCompletion(int completion) override;
    int GetLevelCompletion() const override;
    std::string GetLevelKey() const override { return LevelCatalogue::GetLevelKey(s_levelNumber, GameMode::None); }
    int GetMinJumpCount(const std::string& key) const override;
    float GetMinTime(const std::string& key) const override;
    void SetMinJumps(int jumps) override;
    void SetMinTime(float time) override;
    bool HasCompletedTutorial() const override;
    // The same for another level, under its key in the current mode.
    void SetLevelCompletion(int level, int completion);
    int GetLevelCompletion(int level) const;

    // The saved record's questions.
    std::unordered_set<std::string> LevelKeys() const override;
    void ResetLevelNumber() override { SetLevelNumber(0); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MarkLoadTime();
    // Removes the collectables already found, and those banked in this run
    // when the sections are given, from the loaded level.
    void RemoveCollectedCollectables(const std::string& levelKey, bool sectionList);
    void RemoveAnimations();
    void MarkExtents();
    // A load ends: the trace line and the loaded callback.
    void FinishLoad(const std::string& levelKey);
    // Every save point record of the level, sections bottom first.
    std::vector<LevelSavePointObject*> SavePoints();
    static void ResetStats(const std::string& levelKey);
    // The stacked debug level's sections, the character and its collectables.
    bool StackDebugSections(const std::vector<int>& list, bool restart);
    // The end of a sandbox, debug or stack load: false (logged) when it failed.
    bool FinishDebugLoad(bool ok, const std::string& what, bool stacked);

    static inline int s_levelNumber = 0;

    int m_spawnPointId = 0;
    bool m_isGeneratedLevel = false;
    int m_generatedLevelLength = 0;
    int m_debugLevelSection = -1;
    int m_currentLevelCompletion = 0;
    Ref<GameObject> m_goalObject;
    Ref<Renderer> m_goalRenderer;
    float m_levelLoadTime = 0.0f;
    Ref<GameObject> m_levelExtentMin;
    Ref<GameObject> m_levelExtentMax;
    std::unique_ptr<TouchItLevel> m_level;
    Sections m_levelSections;
    std::vector<int> m_levelSectionIds;
    std::vector<int> m_stackSectionIds;
};

}  // namespace qw
