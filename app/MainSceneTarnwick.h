#pragma once
#include <optional>
#include <string>

#include "content/models/BotTemplatesTarnwick.h"
#include "services/StoreLinkTarnwick.h"

namespace engine {
class Scene;
}

// Builds the main scene (build index 0): one object per manager, in a fixed
// order, then the game's stage: the game controller with its roster, the
// player, the real camera with its brain and the camera rig's set-ups, the
// light, the mini-map camera and picture, and the touch layer of play.
// Templates are resolved by name through the prefab registry when the scene is
// built (the model kit must be registered before); a template that is absent,
// or lacks the component wired, leaves its field null.
class MainSceneTarnwick {
public:
    static constexpr int kBuildIndex = 0;
    // What the command line hands to the managers when the scene is built.
    struct Settings {
        bool devUnlockAll = false;  // the progress store's developer setting isHack (--dev-unlock-all)
        bool dev = false;           // developer keys (--dev): the controller's and the player's devKeys
        // The game's stage (controller, roster, player, cameras, mini-map, touch layer). Off for the
        // level show-case, which brings its own level, camera and characters.
        bool game = true;
        // The game tracks as the controller's bgAudios. Rendering them takes seconds; a run
        // without sound (headless) leaves the list empty, and a game then changes no music.
        bool music = true;
        // The app start: the loading screen over everything, then the first screen. Off for a
        // single screen (--show-screen) and the level show-case.
        bool startScreens = true;
        // Links (the store page) open through the desktop's handler; off, they are only recorded
        // (headless, autoplay, tests).
        bool openLinks = false;
        // The store page the rate prompt and the settings screen open.
        std::string storePage = StoreLinkTarnwick::DefaultStorePage();
        // The local services. The data folder holds the analytics log and the remote
        // configuration's cache; empty: neither is kept (tests).
        std::string dataDir;
        std::string remoteConfig;  // --remote-config: a file or an http(s) address; empty: the defaults
        // Reminders: nullopt keeps them in the registry only (tests); false is a headless
        // run (said once); true shows them on the desktop and hands them to the user's
        // service manager at quit.
        std::optional<bool> desktopNotifications;
        // The house ad network (--ads, --ad-fill, --ad-fail, --ad-load-seconds). Off builds no ad
        // service at all: rewards are granted at once and no interstitial is shown (tests).
        struct Ads {
            bool house = false;
            float fill = 1.0f, fail = 0.0f;  // chances, 0..1
            float loadSeconds = 1.5f;        // real seconds per load
        } ads;
        std::string contentDir;  // where the house ads' cards are read; empty: the catalog's content folder
    };
    static constexpr const char* kAttributionIdFile = "attribution-id";

    // The daily reminders: text, hour and minute, local time.
    struct Reminder {
        const char* text;
        int hour, minute;
    };
    static constexpr Reminder kReminders[] = {
        {"The hiders are out. Can you find them all?", 9, 0},
        {"Nobody has found you yet. Come back and hide!", 20, 30},
    };
    static constexpr const char* kEventLogFile = "analytics/events.jsonl";
    static constexpr const char* kRemoteConfigCache = "remote-config.json";

    // Templates the stage is wired with.
    static constexpr const char* kHiderBotTemplate = "BotHider";    // its BotTarnwick: the roster's hiderPrefab
    static constexpr const char* kSeekerBotTemplate = "BotSeeker";  // its BotTarnwick: the roster's seekerPrefab
    static constexpr const char* kPlayerTemplate = "Player";        // its PlayerTarnwick: the controller's player
    static constexpr const char* kPetTemplate = "PetFollower";      // registered here: a PetTarnwick, the roster's petPrefab

    // Scene values.
    static constexpr float kNearestOpponentInterval = 0.5f;  // seconds between nearest-opponent passes, >= 0
    static constexpr float kCameraBlendTime = 1.0f;          // seconds a switch of camera set-ups blends
    // Vertical field of view of every set-up, degrees. The rig cycles its set-ups (a level's overview,
    // the player's first-person anchor, a catching bot's face), so any set-up may be the first-person
    // one; at 70 degrees the first-person arms (hands about 30 degrees below the view's centre) show.
    static constexpr float kFieldOfView = 70.0f;
    static constexpr int kCameraSetups = 2;                 // [Limit: >= 1]
    static constexpr float kFarClip = 300.0f;               // metres: the largest level is 64 m across
    // The mini-map's picture and the bots' markers; only the mini-map camera draws it.
    static constexpr int kMiniMapLayer = BotTemplatesTarnwick::kMiniMapLayer;
    static constexpr int kMiniMapTextureSize = 256;         // pixels, square
    static constexpr float kMiniMapPictureSize = 40.0f;     // metres, the side of mapRada's square
    static constexpr float kPlayerMarkerSize = 2.0f;        // metres, the player's arrow on the mini-map
    static constexpr int kPlayerMarkerPixels = 32;          // its picture, square
    // The touch layer, in canvas units of the 1920 x 1080 reference.
    static constexpr float kJoystickPadSize = 260.0f;   // pad diameter; the knob's reach is half of it
    static constexpr float kJoystickKnobSize = 120.0f;  // knob diameter
    static constexpr int kTouchCanvasOrder = -10;       // drawn under every screen
    static constexpr int kFpsCanvasOrder = 100;         // the developers' frame rate, over every screen

    // Registers the builder with a copy of the settings; a later call replaces it.
    static void Register(const Settings& settings);
    static void Build(engine::Scene& scene, const Settings& settings);
};
