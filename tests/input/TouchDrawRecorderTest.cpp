/*
 * Checks that a stroke recorded from TouchDrawPhysics can be saved as XML, loaded again and played
 * back into the same drawing component. The fixture puts both components on one object in a
 * physics scene and points the resource root at a temporary folder, where Load finds the numbered
 * files that a test has placed under recordings. Tests move time on with Frame, so recorded times
 * and playback depend on how often it is called. The last test leaves recordings aside and feeds
 * pointer events to an ignored screen edge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../engine/physics/PhysicsScene.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "input/TouchDrawInputIgnore.h"
#include "input/TouchDrawPhysics.h"
#include "input/TouchDrawRecorder.h"
#include "objects/TouchItMaterialList.h"

namespace qw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A drawing and its recorder, with the resources looked up in a folder of the test's own.
class TouchDrawRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input, the queue, the resource root and the active scene are all reached through static
        // calls and so outlive a single test. SetUp and TearDown both reset them, which keeps one
        // test's events or folder from showing up in the next.
        Input::Reset();
        MainThreadQueue::Clear();
        oldRoot = Resources::Root();
        // The test's name in the path keeps the folders of different tests apart. Removing the
        // folder first clears whatever an aborted run under the same name left behind.
        folder = std::filesystem::temp_directory_path() /
                 ("quillowa-recorder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "recordings");
        Resources::SetRoot(folder);
        Scene::SetActive(&physics.scene);
        GameObject* o = physics.scene.CreateObject("Drawing");
        draw = o->AddComponent<TouchDrawPhysics>();
        draw->ShapeMaterial = materials.PenMaterial;
        recorder = o->AddComponent<TouchDrawRecorder>();
        recorder->DrawPhysics = RefTo(draw);
        // One frame passes before the test body starts, so flags such as AutoPlayback are set on
        // components that have already been through a scene frame.
        Frame();
    }
    void TearDown() override {
        physics.scene.Clear();
        Scene::SetActive(nullptr);
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(folder);
        Input::Reset();
        MainThreadQueue::Clear();
    }
    void Frame() {
        // Events that a test feeds before calling Frame are the ones the components act on in the
        // scene step below.
        Input::BeginFrame();
        physics.scene.Frame(kFrame);
    }
    void WriteRecording(int number, const std::string& text) {
        // The name is FILENAME followed directly by the number, with no extension. The stream is a
        // temporary, so the file is flushed and closed at the end of this statement, before a test
        // calls Load.
        std::ofstream(folder / "recordings" / (std::string(TouchDrawRecorder::FILENAME) + std::to_string(number)))
            << text;
    }
    // A live stroke, a point every other frame, recorded.
    float DrawLive(const std::vector<Vector2>& points) {
        float area = 0.0f;
        draw->OnDrawShape = [&](GameObject& shape, float) {
            area = shape.GetComponent<PolygonCollider>()->ShapeArea();
        };
        recorder->StartRecording();
        draw->StartDrawObject(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            // Two frames of 1/60 s put about 0.033 s between neighbouring points, which makes
            // their recorded times differ.
            Frame();
            Frame();
            draw->DrawObject(points[i]);
        }
        // The end point repeats the position of the last drawn one. A frame of its own gives it a
        // later time, and the save test requires strictly growing times.
        Frame();
        draw->EndDrawObject(points.back(), true);
        recorder->StopRecording(false);
        return area;
    }

    PhysicsScene physics;
    TouchItMaterialList materials = TouchItMaterialList::Load();
    TouchDrawPhysics* draw = nullptr;
    TouchDrawRecorder* recorder = nullptr;
    std::filesystem::path folder;
    std::filesystem::path oldRoot;
};

// The seventh of the eight points lies about 0.36 units from the sixth, while the other neighbours
// are more than 2.7 units apart, so just this one is dropped.
std::vector<Vector2> Zigzag() { return {{-6, 0}, {-4, 2}, {-2, 0}, {0, 2}, {2, 0}, {4, 2}, {4.3f, 2.2f}, {6, 0}}; }

TEST_F(TouchDrawRecorderTest, ARecordingSavedAndLoadedGivesTheSamePoints) {
    DrawLive(Zigzag());
    // A copy is taken because Load replaces the recorder's list. Its expected length is one Begin,
    // six accepted middle points and one End: the eight drawn, less the dropped one, plus the
    // closing entry.
    const std::vector<TimedPoint> recorded = recorder->Points();
    // 4.3, 2.2 is too near its predecessor to be accepted.
    ASSERT_EQ(recorded.size(), Zigzag().size() - 1 + 1);
    EXPECT_EQ(recorded.front().PointType, PointType::Begin);
    EXPECT_EQ(recorded.back().PointType, PointType::End);
    for (size_t i = 1; i < recorded.size(); ++i) {
        EXPECT_GT(recorded[i].PointTime, recorded[i - 1].PointTime);
    }
    // Save writes TouchDrawRecording.txt into the folder it is given, while Load looks under
    // recordings for a numbered name without extension. The rename bridges the two.
    ASSERT_TRUE(recorder->Save(folder / "saved"));
    std::filesystem::rename(folder / "saved" / "TouchDrawRecording.txt", folder / "recordings" / "TouchDrawRecording3");
    recorder->SetNextIndex(3);
    recorder->Load();
    // The comparison is exact, so times and coordinates have to survive the trip through text
    // without any rounding.
    EXPECT_EQ(recorder->Points(), recorded);
    EXPECT_EQ(recorder->NextIndex(), 4);
}

TEST_F(TouchDrawRecorderTest, TheXmlIsTheStandardListOfTimedPoints) {
    // 0.5, 1.25 and -2 are exact in binary, so their text form is short and can be searched for
    // literally.
    const std::string xml = TouchDrawRecorder::ToXml({{0.5f, {1.25f, -2.0f}, PointType::Middle}});
    EXPECT_NE(xml.find("<ArrayOfTimedPoint>"), std::string::npos);
    EXPECT_NE(xml.find("<PointTime>0.5</PointTime>"), std::string::npos);
    EXPECT_NE(xml.find("<x>1.25</x>"), std::string::npos);
    EXPECT_NE(xml.find("<PointType>Middle</PointType>"), std::string::npos);
}

TEST_F(TouchDrawRecorderTest, BrokenRecordingsAreRefusedWithTheReason) {
    struct Bad {
        std::string name, text, reason;
    };
    // The TimedPoint element is left open here, so that a case can append its own PointType and
    // then close it.
    const std::string point = "<TimedPoint><PointTime>0</PointTime><Point><x>1</x><y>2</y></Point>";
    for (const Bad& c : std::vector<Bad>{
             {"not xml", "<ArrayOfTimedPoint><TimedPoint>", "not XML"},
             {"another root", "<List/>", "no ArrayOfTimedPoint"},
             {"a word for a number", "<ArrayOfTimedPoint><TimedPoint><PointTime>soon</PointTime></TimedPoint></ArrayOfTimedPoint>",
              "PointTime is not a number"},
             {"a missing y", "<ArrayOfTimedPoint><TimedPoint><PointTime>0</PointTime><Point><x>1</x></Point></TimedPoint></ArrayOfTimedPoint>",
              "y is not a number"},
             {"an unknown type", "<ArrayOfTimedPoint>" + point + "<PointType>Start</PointType></TimedPoint></ArrayOfTimedPoint>",
              "PointType \"Start\""},
         }) {
        SCOPED_TRACE(c.name);
        // Accepting the text fails the case, and so does any exception that is not a
        // std::runtime_error, since it escapes this handler.
        try {
            TouchDrawRecorder::FromXml(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(TouchDrawRecorderTest, LoadingWrapsAfterTheSixthAndAMissingOneLeavesNothing) {
    // Only number 6 exists. The first load moves the index from 6 to 1, and the second finds no
    // file, empties the list instead of keeping the old point, and still moves on to 2.
    WriteRecording(6, TouchDrawRecorder::ToXml({{0.0f, {0, 0}, PointType::Begin}}));
    recorder->SetNextIndex(6);
    recorder->Load();
    EXPECT_EQ(recorder->Points().size(), 1u);
    EXPECT_EQ(recorder->NextIndex(), 1);
    recorder->Load();  // number 1 is not there
    EXPECT_TRUE(recorder->Points().empty());
    EXPECT_EQ(recorder->NextIndex(), 2);
}

TEST_F(TouchDrawRecorderTest, PlaybackDrawsTheLiveShapeOnePointAFrame) {
    const float liveArea = DrawLive(Zigzag());
    // Every point due at once: still one a frame.
    std::vector<TimedPoint> due = recorder->Points();
    for (TimedPoint& p : due) p.PointTime = 0.0f;
    WriteRecording(1, TouchDrawRecorder::ToXml(due));
    const size_t count = due.size();
    // The live shape is cleared and a frame run before playback, so the shape count checked later
    // covers the played stroke alone.
    draw->ClearShapes();
    Frame();

    float playedArea = 0.0f;
    draw->OnDrawShape = [&](GameObject& shape, float) {
        playedArea = shape.GetComponent<PolygonCollider>()->ShapeArea();
    };
    std::vector<int> pointsPerFrame;
    int recordedPoints = 0;
    // The counter is added to the list rather than assigned, so handlers already registered stay
    // in place.
    draw->OnRecordPoint.push_back([&](Vector2, PointType) { ++recordedPoints; });
    recorder->SetNextIndex(1);
    recorder->Load();
    recorder->Playback();
    // One frame for each point: the eighth delivers the End entry, which finishes the stroke and
    // fills playedArea.
    for (size_t i = 0; i < count; ++i) {
        const int before = recordedPoints;
        Frame();
        pointsPerFrame.push_back(recordedPoints - before);
    }
    for (int n : pointsPerFrame) EXPECT_EQ(n, 1);
    EXPECT_NEAR(playedArea, liveArea, 1e-4f);
    EXPECT_EQ(draw->GetAmountDrawingShapes(), 1);
    Frame();  // all played: the shapes go and, without Loop, playback ends
    EXPECT_FALSE(recorder->IsPlaying());
    EXPECT_EQ(draw->GetAmountDrawingShapes(), 0);
}

TEST_F(TouchDrawRecorderTest, AutoPlaybackLoadsTheFirstAndLoopsOnToTheNext) {
    // Every number up to PlaybackCount gets a file, so looping on does not run into a missing one.
    // The end points differ in x from file to file.
    for (int n = 1; n <= TouchDrawRecorder::PlaybackCount; ++n) {
        WriteRecording(n, TouchDrawRecorder::ToXml({{0.0f, {0, 0}, PointType::Begin},
                                                    {0.05f, {static_cast<float>(n), 0}, PointType::End}}));
    }
    recorder->AutoPlayback = true;
    recorder->Loop = true;
    int strokes = 0;
    draw->OnDrawShape = [&](GameObject&, float) { ++strokes; };
    // Forty frames are about 0.67 s. Five strokes in that time leave each recording eight frames
    // on average, while its two points lie three frames (0.05 s) apart.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(recorder->IsPlaying());
    EXPECT_GE(strokes, 5) << "one recording after another";
}

TEST_F(TouchDrawRecorderTest, APressInAnIgnoredEdgeDrawsNothingUntilReleased) {
    GameObject* cameraObject = physics.scene.CreateObject("Main Camera");
    cameraObject->transform().SetLocalPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetPixelSize(800, 600);
    camera->SetOrthographicSize(10.0f);
    auto* ignore = physics.scene.CreateObject("Edges")->AddComponent<TouchDrawInputIgnore>();
    ignore->IgnoreEdgeLeft = true;
    Frame();
    Input::Feed({PointerEvent::Type::Down, 0, {20, 300}});  // inside the left 40 pixels
    Frame();
    EXPECT_FALSE(draw->TouchEnabled);
    // The pointer leaves the edge while still held down. The press stays ignored, because where it
    // began decides, not where it is now.
    Input::Feed({PointerEvent::Type::Move, 0, {300, 300}});
    Frame();
    Input::Feed({PointerEvent::Type::Up, 0, {300, 300}});
    Frame();
    // The flag is read two frames after the release was fed, so the test leaves open in which of
    // them drawing is switched on again.
    Frame();
    EXPECT_TRUE(draw->TouchEnabled);
    EXPECT_EQ(draw->ShapeCount, 0);
    Input::Feed({PointerEvent::Type::Down, 0, {200, 300}});
    Frame();
    Input::Feed({PointerEvent::Type::Up, 0, {300, 300}});
    Frame();
    EXPECT_EQ(draw->ShapeCount, 1) << "a press elsewhere draws";
}

}  // namespace
}  // namespace qw::test
