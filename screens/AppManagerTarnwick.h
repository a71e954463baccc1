#pragma once
#include <string>

#include "foundation/Singleton.h"

// Starts the app: 60 frames per second, the loading screen, then the first
// screen: the home screen, or the prize box when three keys or more are
// stored. With devKeys the key C opens the prize box at any time.
class AppManagerTarnwick : public FerroExtension::Common::Singleton<AppManagerTarnwick> {
public:
    static constexpr int kTargetFrameRate = 60;
    bool devKeys = false;  // developer keys (--dev)

    void Start() override;
    void Update() override;

    // "HomeGUI" below KEY_TO_OPEN_BOX stored keys, "PrizeGUI" from there.
    static const std::string& FirstScreen();
};
