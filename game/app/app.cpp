#include "game/app/app.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/app/autopilot.h"
#include "game/app/content_paths.h"
#include "game/app/run_profile.h"
#include "game/app/run_recorder.h"
#include "game/app/ui_press.h"
#include "game/app/validate_levels.h"
#include "game/art/models/hair_templates.h"
#include "game/art/ui/ui_art.h"
#include "game/flow/level_controller.h"
#include "game/scenes/physics_layers.h"
#include "game/scenes/scene_catalog.h"
#include "game/services/sdk_first_init.h"
#include "game/shop/shop_content.h"
#include "game/showcase/shop_icon_sheet.h"
#include "game/showcase/shop_looks.h"
#include "game/showcase/showcase.h"
#include "platform/app/loop.h"
#include "platform/app/process.h"
#include "platform/app/window.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/status.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/input/input_script.h"
#include "platform/input/sdl_event_source.h"
#include "platform/physics/physics_world.h"
#include "platform/render/offscreen_context.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/sdk/event_log.h"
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
    RunProfile* profile;
    Autopilot* autopilot;
    const AppOptions& options;
    const engine::Renderer& renderer;

    bool AfterFrame() {
        if (profile) profile->AfterFrame();
        // The scene's shaders are built after the first frame: a fault in
        // them ends the run as a failure to start would.
        if (renderer.shadersFailed()) return false;
        recorder.AfterFrame();
        if (options.levels && static_cast<long long>(recorder.resultCount()) >= *options.levels) return false;
        if (autopilot) autopilot->AfterFrame();
        // A screenshot run without other limits ends once the picture is
        // taken, or could not be written.
        bool shotOnly = options.screenshot && !options.frames && !options.seconds && !options.levels;
        return !(shotOnly && (renderer.screenshotTaken() || renderer.screenshotFailed()));
    }
};

// What the game opens in the data folder (and the remote values) must be a
// regular file or absent: a FIFO would block the start with no output and a
// device would feed it without end.
std::string SpecialFileInTheWay(const AppOptions& o) {
    std::vector<std::string> paths = {
        engine::DataFolder::FilePath("debug.log"),
        engine::DataFolder::FilePath(engine::EventLog::kFileName),
        engine::DataFolder::FilePath(engine::StoredSettings::kFileName),
        engine::DataFolder::FilePath(std::string(engine::StoredSettings::kFileName) + "-journal"),
        o.remoteConfig ? *o.remoteConfig : engine::DataFolder::FilePath(engine::Advertising::kRemoteConfigFileName),
    };
    for (const std::string& path : paths)
        if (engine::Files::IsSpecial(path)) return path + " is not a regular file";
    return {};
}

engine::RunLimits Limits(const AppOptions& o, RunWatch& watch) {
    engine::RunLimits limits;
    if (o.frames) limits.frames = *o.frames;
    if (o.seconds) limits.seconds = *o.seconds;
    limits.frameTime = o.frameTime;
    limits.afterFrame = [&watch] { return watch.AfterFrame(); };
    return limits;
}

// The report and the profile are written even after a failed screenshot;
// any failure makes the run's status 1.
int Finish(const AppOptions& o, const RunRecorder& recorder, const engine::Renderer& renderer,
           const RunProfile* profile) {
    int status = 0;
    if (profile) {
        engine::Status written = profile->Write(*o.profile);
        if (!written) status = CannotStart("cannot write the profile: " + written.error());
    }
    if (o.report && *o.report == "-") {
        // One line on standard output: the browser's console, where the page's tests read it.
        std::cout << recorder.Report().Dump() << std::endl;
    } else if (o.report) {
        engine::Status written = engine::Files::WriteAllText(*o.report, recorder.Report().Dump() + "\n");
        if (!written) status = CannotStart("cannot write the report: " + written.error());
    }
    if (renderer.shadersFailed()) status = CannotStart("cannot build the renderer's shaders");
    if (o.screenshot && !renderer.screenshotTaken())
        status = CannotStart(renderer.screenshotFailed() ? "cannot write the screenshot " + *o.screenshot
                                                         : "the run ended before the screenshot was taken");
    return status;
}

int ValidateShippedLevels() {
    PlaytestSettings play;
    play.program = engine::RunningProgram();
    play.contentDir = ContentDir();
    if (play.program.empty()) return CannotStart("cannot find this program to play the levels with");
    return ValidateLevels(play, std::cout, std::cerr);
}

// The data folder and the debug log; an error when one of them cannot be had.
engine::Status PrepareDataFolder(const AppOptions& o) {
    auto folder = engine::DataFolder::Prepare(o.dataDir);
    if (!folder) return engine::Status::Error("no data folder: " + folder.error());
    if (std::string special = SpecialFileInTheWay(o); !special.empty()) return engine::Status::Error(special);
    engine::Debug::SetEcho(o.headless);
    if (std::string bad = engine::Debug::SetFile(engine::DataFolder::FilePath("debug.log")); !bad.empty())
        return engine::Status::Error("cannot write the debug log: " + bad);
    return engine::Status::Ok();
}

// The stored settings' first open syncs the file (it may create it). A
// store SQLite cannot open would silently save nothing all run.
engine::Status OpenSettings() {
    return engine::StoredSettings::OpenShared(engine::DataFolder::FilePath(engine::StoredSettings::kFileName));
}

void StartClocks(const AppOptions& o) {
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
}

// What a run reads before it starts: the level files and the input script.
struct RunContent {
    LevelSet levels;
    std::optional<engine::InputScript> script;
};

engine::Result<RunContent> LoadContent(const AppOptions& o) {
    auto levels = LoadLevelSet(ContentPath("levels"));
    if (!levels) return engine::Result<RunContent>::Error(levels.error());
    // Play goes on from scene 9 once the levels run out; with fewer the
    // loader would stall after the last one. A run with a limit of its own
    // (tests and the validator play a few levels of a small folder) ends
    // anyway, so only an open-ended run is refused.
    if (std::string why = CannotWrap(*levels, ContentPath("levels")); !why.empty()) {
        if (!o.frames && !o.seconds && !o.levels) return engine::Result<RunContent>::Error(why);
        engine::Debug::Log(why);
    }
    auto shop = ReadShopContent(ContentDir(), HairTemplate);
    if (!shop) return engine::Result<RunContent>::Error(shop.error());
    SetShopContent(std::move(shop.value()));
    RunContent content{std::move(levels.value()), std::nullopt};
    if (o.inputScript) {
        auto loaded = engine::InputScript::Load(*o.inputScript);
        if (!loaded.ok())
            return engine::Result<RunContent>::Error("bad input script " + *o.inputScript + ": " + loaded.error());
        content.script = std::move(*loaded);
    }
    return content;
}

engine::SdkOptions SdkOptionsFor(const AppOptions& o) {
    engine::SdkOptions sdk;
    sdk.windowed = !o.headless;
    sdk.ads = o.headless ? o.ads : engine::AdMode::Overlay;
    sdk.remoteConfigFile = o.remoteConfig;
    sdk.dataFolder = engine::DataFolder::Path();
    sdk.namesFile = ContentPath("names.txt");
    return sdk;
}

engine::AudioSettings AudioFor(const AppOptions& o) {
    engine::AudioSettings audio;
    audio.silent = o.headless;
    return audio;
}

// Every engine module of a run, in the world in frame order, with the
// game's scenes registered and the recorder and the bot watching.
struct GameRun {
    const AppOptions options;  // a copy: in the browser the run outlives main
    engine::World world;
    engine::InputModule input;
    engine::PhysicsWorld physics;
    engine::SdkServices sdk;
    engine::AudioMixer audio;
    engine::Renderer renderer;
    engine::UIModule ui;
    RunRecorder recorder{world};
    std::optional<RunProfile> profile;
    std::optional<Autopilot> autopilot;
    RunWatch watch{recorder, nullptr, nullptr, options, renderer};
    int exitStatus = 0;  // set when a windowed run finishes
    // The window and what hangs on it, last: it goes first, as its GL
    // context does.
    struct Windowed {
        engine::Window window;
        std::optional<engine::ServiceOverlays> serviceOverlays;
        std::optional<engine::SdlEventSource> events;
    };
    std::unique_ptr<Windowed> windowed;

    GameRun(const AppOptions& o, RunContent& content) : options(o), sdk(SdkOptionsFor(o)), audio(AudioFor(o)) {
        // Unless asked, the world's resolution follows the drawable's size.
        renderer.settings.renderScale = o.renderScale.value_or(0.0f);
        engine::UseEngineInput(ui);
        world.AddModule(&input);
        world.AddModule(&ui);  // after input: it reads this frame's pointer
        world.AddModule(&physics);
        world.AddModule(&sdk);
        world.AddModule(&audio);
        if (content.script) input.PlayScript(*content.script);
        input.SetPressHandler([this](const std::string& name) { return PressButton(world, name); });
        SdkFirstInit::OnGameStart();
        if (o.profile) watch.profile = &profile.emplace(world);
        if (o.autopilot) {
            watch.autopilot = &autopilot.emplace(world, input);
            autopilot->SetPresses(o.autopilotPresses);
        }

        SetUpPhysicsLayers();
        RegisterScenes(world, content.levels);
        RegisterShowcase(world);
        RegisterShopLooks(world);
        RegisterShopIconSheet(world);
        if (o.bonusDue) LevelController::loadBonusLevel = true;
        world.scenes().LoadScene(o.showcase    ? "Showcase"
                                 : o.shopLooks ? "ShopLooks"
                                 : o.shopIcons ? "ShopIcons"
                                               : "Main");
    }

    void AddRenderer() {
        world.AddModule(&renderer);
        renderer.AddOverlay(&ui);
    }
};

// Headless runs draw only when a screenshot is asked for.
int RunWithoutWindow(GameRun& run) {
    const AppOptions& o = run.options;
    engine::OffscreenContext offscreen;
    if (o.screenshot) {
        engine::OffscreenSettings s;
        s.width = o.windowWidth;
        s.height = o.windowHeight;
        if (!offscreen.Open(s) || !run.renderer.Init())
            return CannotStart("cannot render offscreen for the screenshot");
        run.AddRenderer();
        run.renderer.ScheduleScreenshot(*o.screenshot, o.screenshotAt);
    }
    engine::RunHeadless(run.world, Limits(o, run.watch));
    return Finish(o, run.recorder, run.renderer, run.watch.profile);
}

// In a window on the desktop, in the page's canvas in the browser. The
// page's frames go on after this returns: then the run is kept for the
// page's life.
int RunInWindow(std::unique_ptr<GameRun> owned) {
    GameRun& run = *owned;
    const AppOptions& o = run.options;
    engine::Window& window = run.windowed->window;
    if (!run.renderer.Init()) return CannotStart("cannot build the renderer's shaders");
    run.AddRenderer();
    // The ad, consent and review screens, over the game's UI, in the game's look.
    run.renderer.AddOverlay(&run.windowed->serviceOverlays.emplace(run.ui, engine::UIArt::ServiceScreens()));
    if (o.screenshot) run.renderer.ScheduleScreenshot(*o.screenshot, o.screenshotAt);
    run.windowed->events.emplace(run.input).Listen(window);
    engine::RunLimits limits = Limits(o, run.watch);
    limits.afterFrame = [&run, &window] {
        window.SetTextInput(run.ui.events().wantsTextInput());
        return run.watch.AfterFrame();
    };
    window.OnContextRestored([&run] {
        // A new context has none of the old GPU objects: the renderer makes
        // its own again, meshes and textures upload on their next draw.
        if (!run.renderer.Init()) engine::Debug::Log("renderer: cannot rebuild after the GL context came back");
    });
    bool finished = window.Run(run.world, limits, [&run](int64_t) {
        run.exitStatus = Finish(run.options, run.recorder, run.renderer, run.watch.profile);
    });
    if (!finished) {
        owned.release();  // the page's frames use it until the page closes
        return 0;
    }
    return run.exitStatus;
}

// What a run needs before its first frame besides the window: the stored
// settings and the checked level and shop files.
struct Prepared {
    engine::Status settings;
    std::optional<engine::Result<RunContent>> content;
};

Prepared Prepare(const AppOptions& o) {
    Prepared p{OpenSettings(), std::nullopt};
    if (p.settings) p.content.emplace(LoadContent(o));
    return p;
}

// The window and its GL context take the driver a while; the settings' sync
// and the files' reading and checking wait on the disk and touch nothing the
// window does, so they run beside it on a thread of their own. Nothing else
// runs until both are done, and their errors come first, as one line each,
// before the first frame. The page has no threads: there they run in turn.
Prepared PrepareBesideWindow(const AppOptions& o, engine::Window& window, bool& opened) {
    engine::WindowSettings ws;
    ws.width = o.windowWidth;
    ws.height = o.windowHeight;
#ifdef __EMSCRIPTEN__
    constexpr std::launch kBeside = std::launch::deferred;
#else
    constexpr std::launch kBeside = std::launch::async | std::launch::deferred;  // in turn if no thread is had
#endif
    std::future<Prepared> prepared = std::async(kBeside, [&o] { return Prepare(o); });
    opened = window.Open(ws);
    return prepared.get();
}

}  // namespace

int RunApp(const AppOptions& o) {
    if (o.validateLevels) return ValidateShippedLevels();
    if (engine::Status ready = PrepareDataFolder(o); !ready) return CannotStart(ready.error());
    if (o.headless) {
        if (engine::Status opened = OpenSettings(); !opened) return CannotStart(opened.error());
        StartClocks(o);
        auto content = LoadContent(o);
        if (!content) return CannotStart(content.error());
        auto run = std::make_unique<GameRun>(o, content.value());
        return RunWithoutWindow(*run);
    }
    StartClocks(o);
    auto windowed = std::make_unique<GameRun::Windowed>();
    bool opened = false;
    Prepared prepared = PrepareBesideWindow(o, windowed->window, opened);
    if (!prepared.settings) return CannotStart(prepared.settings.error());
    if (!*prepared.content) return CannotStart(prepared.content->error());
    if (!opened) return CannotStart("cannot open a window (try --headless)");
    auto run = std::make_unique<GameRun>(o, prepared.content->value());
    run->windowed = std::move(windowed);
    return RunInWindow(std::move(run));
}

}  // namespace game
