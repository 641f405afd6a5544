#include "game/app/app.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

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
#include "game/showcase/shop_looks.h"
#include "game/showcase/showcase.h"
#include "platform/app/loop.h"
#include "platform/app/process.h"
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
    if (o.report) {
        engine::Status written = engine::Files::WriteAllText(*o.report, recorder.Report().Dump() + "\n");
        if (!written) status = CannotStart("cannot write the report: " + written.error());
    }
    if (o.screenshot && !renderer.screenshotTaken())
        status = CannotStart(renderer.screenshotFailed() ? "cannot write the screenshot " + *o.screenshot
                                                         : "the run ended before the screenshot was taken");
    return status;
}

}  // namespace

int RunApp(const AppOptions& o) {
    if (o.validateLevels) {
        PlaytestSettings play;
        play.program = engine::RunningProgram();
        play.contentDir = ContentDir();
        if (play.program.empty()) return CannotStart("cannot find this program to play the levels with");
        return ValidateLevels(play, std::cout, std::cerr);
    }
    auto folder = engine::DataFolder::Prepare(o.dataDir);
    if (!folder) return CannotStart("no data folder: " + folder.error());
    if (std::string special = SpecialFileInTheWay(o); !special.empty()) return CannotStart(special);
    engine::Debug::SetEcho(o.headless);
    if (std::string bad = engine::Debug::SetFile(engine::DataFolder::FilePath("debug.log")); !bad.empty())
        return CannotStart("cannot write the debug log: " + bad);
    // A store SQLite cannot open would silently save nothing all run.
    if (engine::Status store =
            engine::StoredSettings::OpenShared(engine::DataFolder::FilePath(engine::StoredSettings::kFileName));
        !store)
        return CannotStart(store.error());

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
    // Play goes on from scene 9 once the levels run out; with fewer the
    // loader would stall after the last one. A run with a limit of its own
    // (tests and the validator play a few levels of a small folder) ends
    // anyway, so only an open-ended run is refused.
    if (std::string why = CannotWrap(*levels, ContentPath("levels")); !why.empty()) {
        if (!o.frames && !o.seconds && !o.levels) return CannotStart(why);
        engine::Debug::Log(why);
    }
    auto shop = ReadShopContent(ContentDir(), HairTemplate);
    if (!shop) return CannotStart(shop.error());
    SetShopContent(std::move(shop.value()));

    std::optional<engine::InputScript> script;
    if (o.inputScript) {
        auto loaded = engine::InputScript::Load(*o.inputScript);
        if (!loaded.ok()) return CannotStart("bad input script " + *o.inputScript + ": " + loaded.error());
        script = std::move(*loaded);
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
    // Unless asked, the world's resolution follows the drawable's size.
    renderer.settings.renderScale = o.renderScale.value_or(0.0f);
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
    std::optional<RunProfile> profile;
    if (o.profile) profile.emplace(world);
    std::optional<Autopilot> autopilot;
    if (o.autopilot) autopilot.emplace(world, input);
    RunWatch watch{recorder, profile ? &*profile : nullptr, autopilot ? &*autopilot : nullptr, o, renderer};

    SetUpPhysicsLayers();
    RegisterScenes(world, *levels);
    RegisterShowcase(world);
    RegisterShopLooks(world);
    if (o.bonusDue) LevelController::loadBonusLevel = true;
    world.scenes().LoadScene(o.showcase ? "Showcase" : o.shopLooks ? "ShopLooks" : "Main");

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
        return Finish(o, recorder, renderer, profile ? &*profile : nullptr);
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
    window.Run(world, limits);
    return Finish(o, recorder, renderer, profile ? &*profile : nullptr);
}

}  // namespace game
