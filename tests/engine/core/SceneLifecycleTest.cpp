#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SingletonComponent.h"
#include "engine/Time.h"

namespace qw {
namespace {

// Writes every hook it receives into a shared log, tagged with its name.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Awake() override { m_log.push_back(m_name + ":Awake"); }
    void Start() override { m_log.push_back(m_name + ":Start"); }
    void Update() override { m_log.push_back(m_name + ":Update"); }
    void OnDestroy() override { m_log.push_back(m_name + ":OnDestroy"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Adds a recorder to a new object from its first Update, as spawners do.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& log) : m_log(log) {}
    void Update() override {
        if (!m_spawned) {
            m_spawned = true;
            gameObject().scene().CreateObject("spawned")->AddComponent<Recorder>(m_log, "s");
        }
    }

private:
    std::vector<std::string>& m_log;
    bool m_spawned = false;
};

// Destroys its own object from its first Update, as game code does.
class SelfDestroyer : public Component {
public:
    void Update() override { gameObject().Destroy(); }
};

// Counts enable and disable hooks.
class Switchable : public Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

class OneOfAKind : public SingletonComponent<OneOfAKind> {};

class SceneLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    // Declared first so it outlives the scene's teardown hooks.
    std::vector<std::string> log;
    Scene scene;
};

TEST_F(SceneLifecycleTest, HandleReadsEmptyOnlyAfterTheFrameOfDestruction) {
    GameObject* object = scene.CreateObject("crate");
    object->AddComponent<SelfDestroyer>();
    Ref<GameObject> handle = object->ref();

    // Destroyed during Update; still reachable until the frame ends, then gone.
    bool seenDuringFrame = false;
    scene.routines().EveryFrame([&] {
        seenDuringFrame = static_cast<bool>(handle) && handle->isDestroyed();
        return false;
    });
    scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneLifecycleTest, DestroyOutsideAFrameIsImmediateAndTakesChildren) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    parent->AddComponent<Recorder>(log, "p");
    child->AddComponent<Recorder>(log, "c");
    Ref<GameObject> childHandle = child->ref();
    log.clear();

    parent->Destroy();

    EXPECT_FALSE(childHandle);
    EXPECT_EQ(scene.objectCount(), 0u);
    // Children are torn down before the parent they hang from.
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDestroy", "p:OnDestroy"}));
}

TEST_F(SceneLifecycleTest, HooksRunAwakeAtAddStartBeforeFirstUpdate) {
    GameObject* object = scene.CreateObject("thing");
    object->AddComponent<Recorder>(log, "r");
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake"}));
    scene.Frame(0.01f);
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:Start", "r:Update", "r:Update"}));
}

TEST_F(SceneLifecycleTest, ComponentMadeDuringUpdateStartsBeforeItsFirstUpdate) {
    scene.CreateObject("spawner")->AddComponent<Spawner>(log);
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"s:Awake"}));
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"s:Awake", "s:Start", "s:Update"}));
}

TEST_F(SceneLifecycleTest, InactiveObjectsAndTheirChildrenAreNotUpdated) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    child->AddComponent<Recorder>(log, "c");
    parent->SetActive(false);
    log.clear();
    scene.Frame(0.01f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    scene.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Start", "c:Update"}));
}

TEST_F(SceneLifecycleTest, SwitchingAnObjectOffDisablesItsComponentsAndActiveChildrenOnce) {
    GameObject* root = scene.CreateObject("root");
    GameObject* child = scene.CreateObject("child", root);
    GameObject* sleeper = scene.CreateObject("sleeper", child);
    GameObject* underSleeper = scene.CreateObject("under", sleeper);
    auto* onRoot = root->AddComponent<Switchable>();
    auto* onChild = child->AddComponent<Switchable>();
    auto* onUnder = underSleeper->AddComponent<Switchable>();
    sleeper->SetActive(false);
    EXPECT_EQ(onUnder->disables, 1);

    root->SetActive(false);
    root->SetActive(true);
    // The switched object itself and its active child each hear both hooks once;
    // the subtree below an object that was already off hears nothing.
    for (Switchable* s : {onRoot, onChild}) {
        EXPECT_EQ(s->disables, 1);
        EXPECT_EQ(s->enables, 2);  // once when added, once when switched back on
    }
    EXPECT_EQ(onUnder->disables, 1);
    EXPECT_EQ(onUnder->enables, 1);
}

TEST_F(SceneLifecycleTest, SecondSingletonDestroysItsOwnObject) {
    GameObject* first = scene.CreateObject("first");
    auto* instance = first->AddComponent<OneOfAKind>();
    GameObject* second = scene.CreateObject("second");
    Ref<GameObject> secondHandle = second->ref();
    // Outside a frame the duplicate goes at once, and the caller is told so.
    EXPECT_EQ(second->AddComponent<OneOfAKind>(), nullptr);

    EXPECT_EQ(OneOfAKind::Instance(), instance);
    EXPECT_FALSE(secondHandle);
    first->Destroy();
    EXPECT_EQ(OneOfAKind::Instance(), nullptr);
}

TEST(TransformTest, ReparentingKeepsTheWorldPose) {
    Scene scene;
    GameObject* carrier = scene.CreateObject("carrier");
    carrier->transform().SetLocalPosition(Vector3(10, 5, 1));
    carrier->transform().SetLocalRotation(90);
    carrier->transform().SetLocalScale({2, 2});
    GameObject* rider = scene.CreateObject("rider");
    rider->transform().SetLocalPosition(Vector3(10, 7, 0));

    const uint64_t before = rider->transform().changeStamp();
    rider->transform().SetParent(carrier, true);
    EXPECT_NE(rider->transform().changeStamp(), before);

    const Vector3 world = rider->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 7, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    EXPECT_NEAR(rider->transform().rotation(), 0, 1e-5);
    // (0, 2) world offset, rotated back by 90 degrees and halved by the scale.
    EXPECT_NEAR(rider->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(rider->transform().localPosition().y, 0, 1e-5);

    // Moving the parent moves the child and changes the child's stamp.
    const uint64_t attached = rider->transform().changeStamp();
    carrier->transform().SetPosition(Vector2(0, 0));
    EXPECT_NE(rider->transform().changeStamp(), attached);
    EXPECT_NEAR(rider->transform().position().y, 2, 1e-5);
}

TEST(TransformTest, RefusesToBecomeItsOwnDescendant) {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b", a);
    a->transform().SetParent(b);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), a);
}

}  // namespace
}  // namespace qw
