#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingletonComponent.h"
#include "input/PointType.h"
#include "input/TimedPoint.h"

namespace qw {

class TouchDrawPhysics;

// Records the points the drawing accepts, with their times, and plays
// recordings back through the same drawing calls, so a drawing can sketch
// itself (behind the home screen). Recordings are XML lists of TimedPoint
// among the resources, numbered 1 to PlaybackCount.
class TouchDrawRecorder : public SingletonComponent<TouchDrawRecorder> {
public:
    static constexpr int PlaybackCount = 6;
    static constexpr const char* FILENAME = "TouchDrawRecording";
    // Where the numbered recordings lie among the resources.
    static constexpr const char* s_resourceFolder = "recordings/";

    bool AutoPlayback = false;
    bool Loop = false;
    Ref<TouchDrawPhysics> DrawPhysics;
    // Where a recording is played: its points scaled about the origin by
    // PlaybackScale, then moved by PlaybackOffset.
    Vector2 PlaybackOffset;
    float PlaybackScale = 1.0f;

    void Start() override;
    void Update() override;

    void StartRecording();
    void StopRecording(bool addEndTimePoint);
    void RecordPoint(Vector2 point, PointType type);
    void Playback();
    void Stop() { m_playback = false; }
    // Writes the recording as FILENAME.txt into `folder` (created when
    // missing); a failure is logged and reported as false.
    bool Save(const std::filesystem::path& folder) const;
    // Loads recording number NextIndex() and moves the number on (after
    // the last comes the first); a failure is logged and leaves no points.
    void Load();

    bool IsRecording() const { return m_recording; }
    bool IsPlaying() const { return m_playback; }
    const std::vector<TimedPoint>& Points() const { return m_points; }
    int NextIndex() const { return m_index; }
    void SetNextIndex(int index) { m_index = index; }

    static std::string ToXml(const std::vector<TimedPoint>& points);
    // Throws std::runtime_error saying what is wrong with the text.
    static std::vector<TimedPoint> FromXml(const std::string& text);

private:
    std::vector<TimedPoint> m_points;
    bool m_recording = false;
    float m_recordStartTime = 0.0f;
    bool m_playback = false;
    float m_playbackStartTime = 0.0f;
    size_t m_playbackIndex = 0;
    bool m_dataLoaded = false;
    bool m_subscribed = false;
    int m_index = 1;
    Vector2 m_previousPoint;
};

}  // namespace qw
