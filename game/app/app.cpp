#include "game/app/app.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "game/app/autopilot.h"
#include "game/app/content_paths.h"
#include "game/app/run_recorder.h"
#include "game/app/ui_press.h"
#include "game/app/validate_levels.h"
#include "game/art/ui/ui_art.h"
#include "game/flow/level_controller.h"
#include "game/scenes/scene_catalog.h"
#include "game/services/sdk_first_init.h"
#include "game/showcase/showcase.h"
#include "platform/app/loop.h"
#include "platform/app/window.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/input/input_script.h"
#include "platform/input/sdl_event_source.h"
#include "platform/physics/physics_world.h"
#include "platform/render/offscreen_context.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/sdk/sdk_services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/engine_pointer.h"
#include "platform/ui/service_overlays.h"
#include "platform/ui/ui_module.h"

namespace game {

namespace {

int CannotStart(const std::string& why) {
    std::fprintf(stderr, "altar-dash: %s\n", why.c_str());
    return 1;
}

// What runs after every frame, whatever the host: the recorder, the bot,
// and the limits of the run.
struct RunWatch {
    RunRecorder& recorder;
    Autopilot* autopilot;
    const AppOptions& options;
    const engine::Renderer& renderer;

    bool AfterFrame() {
        recorder.AfterFrame();
        if (options.levels && static_cast<long long>(recorder.resultCount()) >= *options.levels) return false;
        if (autopilot) autopilot->AfterFrame();
        // A screenshot run without other limits ends once the picture is taken.
        bool shotOnly = options.screenshot && !options.frames && !options.seconds && !options.levels;
        return !(shotOnly && renderer.screenshotTaken());
    }
};

engine::RunLimits Limits(const AppOptions& o, RunWatch& watch) {
    engine::RunLimits limits;
    if (o.frames) limits.frames = *o.frames;
    if (o.seconds) limits.seconds = *o.seconds;
    limits.afterFrame = [&watch] { return watch.AfterFrame(); };
    return limits;
}

int Finish(const AppOptions& o, const RunRecorder& recorder) {
    if (!o.report) return 0;
    if (*o.report == "-") {
        // One line on standard output: the browser's console, where the page's tests read it.
        std::cout << recorder.Report().Dump() << std::endl;
        return 0;
    }
    engine::Status written = engine::Files::WriteAllText(*o.report, recorder.Report().Dump() + "\n");
    if (!written) return CannotStart("cannot write the report: " + written.error());
    return 0;
}

}  // namespace

int RunApp(const AppOptions& o) {
    if (o.validateLevels) {
        PlaytestSettings play;
        play.program = RunningProgram();
        play.contentDir = ContentDir();
        if (play.program.empty()) return CannotStart("cannot find this program to play the levels with");
        return ValidateLevels(play, std::cout, std::cerr);
    }
    auto folder = engine::DataFolder::Prepare(o.dataDir);
    if (!folder) return CannotStart("no data folder: " + folder.error());
    engine::Debug::SetEcho(o.headless);
    engine::Debug::SetFile(engine::DataFolder::FilePath("debug.log"));
    engine::StoredSettings::OpenShared(engine::DataFolder::FilePath(engine::StoredSettings::kFileName));

    if (o.headless) {
        // A headless run is reproducible: its wall clock is simulated real time.
        long long start = o.clockStartMs;
        engine::WallClock::Set([start] {
            return static_cast<int64_t>(start + static_cast<long long>(engine::Time::realtimeAsDouble() * 1000.0));
        });
    }
    // The shared generator starts from the wall clock of this run (the
    // simulated one in headless runs), so a headless run repeats exactly.
    engine::Random::InitState(static_cast<int32_t>(engine::WallClock::NowMs()));
    engine::Screen::SetSize(o.windowWidth, o.windowHeight);

    auto levels = LoadLevelSet(ContentPath("levels"));
    if (!levels) return CannotStart(levels.error());

    std::optional<engine::InputScript> script;
    if (o.inputScript) {
        auto loaded = engine::InputScript::Load(*o.inputScript);
        if (!loaded.ok()) return CannotStart("bad input script " + *o.inputScript + ": " + loaded.error);
        script = std::move(loaded.script);
    }

    engine::World world;
    engine::InputModule input;
    engine::PhysicsWorld physics;
    engine::SdkOptions sdkOptions;
    sdkOptions.windowed = !o.headless;
    sdkOptions.ads = o.headless ? o.ads : engine::AdMode::Overlay;
    sdkOptions.remoteConfigFile = o.remoteConfig;
    sdkOptions.dataFolder = engine::DataFolder::Path();
    sdkOptions.namesFile = ContentPath("names.txt");
    engine::SdkServices sdk(sdkOptions);
    engine::AudioSettings audioSettings;
    audioSettings.silent = o.headless;
    engine::AudioMixer audio(audioSettings);
    engine::Renderer renderer;
    engine::UIModule ui;
    engine::UseEngineInput(ui);
    world.AddModule(&input);
    world.AddModule(&ui);  // after input: it reads this frame's pointer
    world.AddModule(&physics);
    world.AddModule(&sdk);
    world.AddModule(&audio);
    if (script) input.PlayScript(*script);
    input.SetPressHandler([&world](const std::string& name) { return PressButton(world, name); });
    SdkFirstInit::OnGameStart();
    RunRecorder recorder(world);
    std::optional<Autopilot> autopilot;
    if (o.autopilot) autopilot.emplace(world, input);
    RunWatch watch{recorder, autopilot ? &*autopilot : nullptr, o, renderer};

    RegisterScenes(world, *levels);
    RegisterShowcase(world);
    if (o.bonusDue) LevelController::loadBonusLevel = true;
    world.scenes().LoadScene(o.showcase ? "Showcase" : "Main");

    if (o.headless) {
        // Headless runs draw only when a screenshot is asked for.
        engine::OffscreenContext offscreen;
        if (o.screenshot) {
            engine::OffscreenSettings s;
            s.width = o.windowWidth;
            s.height = o.windowHeight;
            if (!offscreen.Open(s) || !renderer.Init())
                return CannotStart("cannot render offscreen for the screenshot");
            world.AddModule(&renderer);
            renderer.AddOverlay(&ui);
            renderer.ScheduleScreenshot(*o.screenshot, o.screenshotAt);
        }
        engine::RunHeadless(world, Limits(o, watch));
        return Finish(o, recorder);
    }

    engine::Window window;
    engine::WindowSettings ws;
    ws.width = o.windowWidth;
    ws.height = o.windowHeight;
    if (!window.Open(ws)) return CannotStart("cannot open a window (try --headless)");
    if (!renderer.Init()) return CannotStart("cannot build the renderer's shaders");
    world.AddModule(&renderer);
    renderer.AddOverlay(&ui);
    // The ad, consent and review screens, over the game's UI, in the game's look.
    engine::ServiceOverlays serviceOverlays(ui, engine::UIArt::ServiceScreens());
    renderer.AddOverlay(&serviceOverlays);
    if (o.screenshot) renderer.ScheduleScreenshot(*o.screenshot, o.screenshotAt);
    engine::SdlEventSource events(input);
    events.Listen(window);
    engine::RunLimits limits = Limits(o, watch);
    auto base = limits.afterFrame;
    limits.afterFrame = [&] {
        window.SetTextInput(ui.events().wantsTextInput());
        return base();
    };
    window.OnContextRestored([&renderer] {
        // A new context has none of the old GPU objects: the renderer makes
        // its own again, meshes and textures upload on their next draw.
        if (!renderer.Init()) engine::Debug::Log("renderer: cannot rebuild after the GL context came back");
    });
    int status = 0;
    window.Run(world, limits, [&](int64_t) { status = Finish(o, recorder); });
    return status;
}

}  // namespace game
