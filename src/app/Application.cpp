/*
 * Runs the game as a program. Start checks the options, then brings up the log, SDL, sound, render
 * target and session in an order where later steps use earlier ones. Run repeats the frame: pump
 * events into Input and the scene, step the session, draw, save screenshots, present. Stop takes
 * everything down again and is used after a failed start as well as a normal end. Start and Run
 * return the process status, 0 for success and 1 or 2 for failure.
 */
#include "app/Application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "engine/Trace.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "fx/EffectsManager.h"
#include "level/TouchItLevelBackground.h"

namespace qw {

namespace {
// Longest measured frame handed to the game; a stall (window drag, debugger)
// must not turn into one huge step.
constexpr float kMaxMeasuredFrame = 0.1f;
// Every log line of a run, in the data directory.
constexpr const char* kLogFile = "quillowa.log";
}  // namespace

Application::Application(Options options) : m_options(std::move(options)) {}

// Run has already called Stop by the time this does, so each step in Stop must bear being run
// twice.
Application::~Application() { Stop(); }

// A failure returns at once without undoing earlier steps; Run answers a non-zero status with
// Stop. The script, trace and stats file are tried before SDL starts, so a bad path is reported
// before a window opens.
int Application::Start() {
    if (m_options.headless && m_options.dataDir.empty()) {
        // A run without a person never touches the player's real profile.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillowa-headless-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real directory name
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "quillowa: cannot make a temporary data directory: " << std::strerror(errno) << "\n";
            return 1;
        }
        // Stored as if it had been given as an option, so the code below that sets the data
        // directory needs no special case.
        m_options.dataDir = pattern;
        Logger::LogWarning("headless without --data-dir: files go to " + pattern);
    }
    std::optional<InputScript> script;
    if (!m_options.inputFile.empty()) {
        try {
            script = InputScript::LoadFile(m_options.inputFile);
        } catch (const InputScriptError& e) {
            std::cerr << e.what() << "\n";
            return 2;
        }
    }
    if (!m_options.traceFile.empty() && !Trace::Open(m_options.traceFile)) {
        std::cerr << "quillowa: cannot write the trace " << m_options.traceFile << "\n";
        return 2;
    }
    // Opening a temporary stream creates or empties the file. The stats are written only after the
    // last frame, so a path that cannot be written is found here and not at the end of a long run.
    if (!m_options.frameStatsFile.empty() && !std::ofstream(m_options.frameStatsFile)) {
        std::cerr << "quillowa: cannot write the frame stats " << m_options.frameStatsFile << "\n";
        return 2;
    }
    Logger::SetVerbose(m_options.verbose);
    if (!m_options.dataDir.empty()) {
        DataDirectory::Set(m_options.dataDir);
    }
    // Must follow DataDirectory::Set, or the log would go to another directory. With no data
    // directory there is no log file, and failing to open one is only a warning.
    if (const std::filesystem::path& dir = DataDirectory::Get(); !dir.empty() && !Logger::OpenFile(dir / kLogFile)) {
        Logger::LogWarning("cannot write the log file " + (dir / kLogFile).string());
    }
    // SDL reads these hints when the video and audio subsystems start, so they have to be set
    // before that.
    if (m_options.headless) {
        // No display is needed: the software renderer draws into memory.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Logger::LogError(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    m_sdlStarted = true;
    // A missing audio device is fatal only when a recording was asked for; otherwise the game runs
    // on without sound.
    if (m_options.WantsAudio() && !AudioDevice::Open() && !m_options.audioOut.empty()) {
        std::cerr << "quillowa: no audio device to record " << m_options.audioOut << " from\n";
        return 2;
    }
    m_target = m_options.headless ? RenderTarget::OpenHeadless(m_options.width, m_options.height,
                                                               RenderTarget::DefaultThreads(m_options.rasterThreads.value_or(
                                                                   RenderTarget::s_maxThreads)))
                                  : RenderTarget::OpenWindow("Quillowa", m_options.width, m_options.height, true);
    if (!m_target) {
        if (!m_options.headless) {
            std::cerr << "quillowa: no window could be opened; run with --headless, or under xvfb-run\n";
        }
        return 1;
    }
    m_renderSystem = std::make_unique<RenderSystem>(*m_target);
    // Comes after the target, whose bands supply the CPU clocks to sample. A target without bands
    // gives an empty list.
    if (!m_options.frameStatsFile.empty()) {
        m_frameStats = std::make_unique<FrameStats>(m_target->bands() != nullptr ? m_target->bands()->cpuClocks()
                                                                                 : std::vector<clockid_t>{});
    }
    // Only a game that draws builds scenery; the solver's runs go without.
    if (!m_options.noScenery) {
        LevelScenery::Connect(&m_scenery);
    }
    // Only now, because CaptureScreen reads through m_target.
    ScreenCapture::Connect(this);

    try {
        // Takes the size from the target and not from the options, so the session is laid out for
        // the surface that was really opened.
        m_session.Start(m_options, m_target->width(), m_target->height());
    } catch (const std::exception& e) {
        // Broken content: say what and where, and stop.
        Logger::LogException(e);
        return 1;
    }
    if (script) {
        // Parsed early so that a bad script stops the start, but handed over only once the session
        // is running.
        m_session.SetScript(std::move(*script));
    }
    // From the first frame on, so the recording lines up with the trace.
    if (!m_options.audioOut.empty() && !AudioDevice::StartRecording(m_options.audioOut)) {
        std::cerr << "quillowa: cannot write the audio recording " << m_options.audioOut << "\n";
        return 2;
    }
    // The last step, so the time spent loading does not count towards the first measured frame.
    m_lastCounter = SDL_GetPerformanceCounter();
    return 0;
}

std::optional<PixelBuffer> Application::CaptureScreen() { return Screenshot::Capture(m_target->renderer()); }

// May run after Start failed at any point, so members can still be null here. Screen capture is
// disconnected first, while m_target still exists, and the session stops before the scenery, mixer
// and renderer that its scene uses.
void Application::Stop() {
    ScreenCapture::Disconnect(this);
    m_session.Stop();
    LevelScenery::Disconnect(&m_scenery);
    // After the scene, whose clips the mixer plays.
    AudioDevice::Close();
    // The render system was built on a reference to the target, so it goes first.
    m_renderSystem.reset();
    m_greyScale.reset();
    m_target.reset();
    // Fonts go before the font library, and the library before SDL.
    Fonts::Clear();
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
    // SDL_Quit runs only if SDL_Init succeeded, and the flag keeps a second Stop from repeating
    // it.
    if (m_sdlStarted) {
        SDL_Quit();
        m_sdlStarted = false;
    }
    // Closed last, so that messages from the steps above can still be written.
    Logger::CloseFile();
    Trace::Close();
}

// Empties the SDL queue into Input and the scene. A quit event does not cut this short: the events
// behind it are still delivered, and false is returned after the last one.
bool Application::PumpEvents() {
    SDL_Event event;
    bool keepRunning = true;
    const int w = m_target->width();
    const int h = m_target->height();
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch screens also send synthesised mouse events; the finger events carry them.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    Input::Feed({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                                 0, Vector2(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::Feed({PointerEvent::Type::Move, 0,
                                 Vector2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
                }
                break;
            // SDL gives finger positions as fractions of the window, so x = 0.5 on a target 1280
            // wide becomes 640. Ids fold into 1 to 1000: finger 0 becomes 1 and 999 becomes 1000,
            // while 1000 becomes 1 again.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const PointerEvent::Type type = event.type == SDL_FINGERDOWN   ? PointerEvent::Type::Down
                                                : event.type == SDL_FINGERUP   ? PointerEvent::Type::Up
                                                                               : PointerEvent::Type::Move;
                // Finger ids start after the mouse's 0.
                Input::Feed({type, static_cast<int>(event.tfinger.fingerId % 1000) + 1,
                             Vector2(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h))});
                break;
            }
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    Input::FeedBack();
                } else if (event.key.keysym.sym == SDLK_PAGEDOWN || event.key.keysym.sym == SDLK_PAGEUP) {
                    Input::FeedPageStep(event.key.keysym.sym == SDLK_PAGEDOWN ? 1 : -1);
                } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                    Input::FeedSubmit();
                } else if (event.key.keysym.sym == SDLK_LEFT || event.key.keysym.sym == SDLK_RIGHT) {
                    Input::FeedNavigate(event.key.keysym.sym == SDLK_RIGHT ? 1 : -1, 0);
                } else if (event.key.keysym.sym == SDLK_UP || event.key.keysym.sym == SDLK_DOWN) {
                    Input::FeedNavigate(0, event.key.keysym.sym == SDLK_DOWN ? 1 : -1);
                }
                break;
            case SDL_MOUSEWHEEL:
                // Wheel down (towards the player) turns to the next page.
                if (event.wheel.y != 0) {
                    // A flipped wheel reports the opposite sign, so it is turned back first. Only
                    // the sign counts: y = -3 is still one page forward.
                    const int y = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
                    Input::FeedPageStep(y < 0 ? 1 : -1);
                }
                break;
            case SDL_WINDOWEVENT:
                // Focus goes to the scene as gained or lost, while the background events below are
                // passed on as a pause; the two flags have opposite senses.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    m_session.scene().SendApplicationFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    m_session.scene().SendApplicationFocus(true);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                m_session.scene().SendApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                m_session.scene().SendApplicationPause(false);
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

// The counters are subtracted as integers before the conversion, since a float could not hold
// their full values exactly. At a frequency of 1,000,000, a difference of 16,000 gives 0.016 s. A
// stall of 2 s gives 0.1 s, and the rest is dropped because m_lastCounter has already moved on.
float Application::MeasureFrameTime() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const float elapsed = static_cast<float>(now - m_lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency());
    m_lastCounter = now;
    return std::min(elapsed, kMaxMeasuredFrame);
}

void Application::RunFrame(float frameTime) {
    // Read before Step, so that screenshots are matched against the number this frame began with.
    const long frame = m_session.Frame();
    m_session.Step(frameTime);
    m_renderSystem->Render(m_session.scene());
    if (const EffectsManager* effects = EffectsManager::Instance()) {
        m_greyScale->Apply(*m_target, effects->GreyScaleAmount());
    }
    // After drawing and before Present, because SDL does not keep the back buffer's contents valid
    // once it has been presented.
    TakeScreenshots(frame);
    m_target->Present();
}

void Application::TakeScreenshots(long frame) {
    for (const auto& shot : m_options.screenshots) {
        // Several shots may name the same frame, and each is saved. The trace event is written
        // only for a shot that was saved.
        if (shot.frame == frame) {
            if (Screenshot::Save(m_target->renderer(), shot.path)) {
                Trace::Emit("screenshot", {{"path", shot.path}});
            }
        }
    }
}

// Waits until the given number of seconds after start. Measuring from the start of the run keeps
// rounding from adding up: frame 119 at 1/60 s is due at 2.0 s, so at 1.95 s it waits about 50 ms.
// A late frame does not wait, which lets the run catch up.
void Application::KeepPace(uint64_t start, double seconds) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    if (elapsed < seconds) {
        SDL_Delay(static_cast<Uint32>((seconds - elapsed) * 1000.0));
    }
}

int Application::Run() {
    const int status = Start();
    if (status != 0) {
        Stop();
        return status;
    }
    const float fixedFrame = m_options.EffectiveFrameTime();
    // The mixer plays in real time: a recorded run with fixed frames keeps pace with it.
    const bool paced = fixedFrame > 0.0f && AudioDevice::IsRecording();
    const uint64_t start = SDL_GetPerformanceCounter();
    // Without a frame limit the loop runs until a quit event; a limit of 0 starts and stops
    // without drawing.
    for (long frame = 0; !m_options.frames || frame < *m_options.frames; ++frame) {
        if (m_frameStats) {
            // Begins before the events are pumped and ends before KeepPace, so the stats include
            // input handling but not the waiting.
            m_frameStats->BeginFrame();
        }
        if (!PumpEvents()) {
            break;
        }
        try {
            // A fixed frame time above 0 replaces the clock, so each step is the same length
            // however long the frame took.
            RunFrame(fixedFrame > 0.0f ? fixedFrame : MeasureFrameTime());
        } catch (const InputScriptError& e) {
            // A script that clicks what is not there is a broken test: stop and say so.
            std::cerr << e.what() << "\n";
            Stop();
            return 2;
        }
        if (m_frameStats) {
            m_frameStats->EndFrame();
        }
        if (paced) {
            KeepPace(start, static_cast<double>(frame + 1) * fixedFrame);
        }
    }
    Stop();
    // Stop leaves m_frameStats alone, so it can still be written here.
    if (m_frameStats && !m_frameStats->Write(m_options.frameStatsFile)) {
        std::cerr << "quillowa: cannot write the frame stats " << m_options.frameStatsFile << "\n";
        return 1;
    }
    return 0;
}

}  // namespace qw
