#pragma once

#include <memory>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/FrameStats.h"
#include "fx/GreyScalePass.h"
#include "level/TouchItLevelBackground.h"
#include "ui/ScreenCapture.h"

namespace qw {

class RenderTarget;
class RenderSystem;

// The game process: platform start-up, the frame loop (events, one game
// session step, drawing, screenshots) and shut-down.
class Application : public ScreenCapture {
public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the window closes or the frame count is reached; the exit status.
    int Run();

    // The last frame drawn, for share.
    std::optional<PixelBuffer> CaptureScreen() override;

private:
    // Exit status 0 when everything is ready, else the status to stop with.
    int Start();
    void Stop();
    // Reads SDL's events into the input source; false when asked to quit.
    bool PumpEvents();
    void RunFrame(float frameTime);
    void TakeScreenshots(long frame);
    float MeasureFrameTime();
    // Waits until `seconds` of real time have passed since the counter read `start`.
    static void KeepPace(uint64_t start, double seconds);

    Options m_options;
    GameSession m_session;
    TouchItLevelBackground m_scenery;  // connected unless --no-scenery
    std::unique_ptr<RenderTarget> m_target;
    std::unique_ptr<RenderSystem> m_renderSystem;
    // Holds a texture of the target's renderer: goes before the target.
    std::unique_ptr<GreyScalePass> m_greyScale = std::make_unique<GreyScalePass>();
    bool m_sdlStarted = false;
    uint64_t m_lastCounter = 0;
    std::unique_ptr<FrameStats> m_frameStats;  // with --frame-stats only
};

}  // namespace qw
