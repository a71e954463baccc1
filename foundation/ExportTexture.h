#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// A developers' tool: saves what the camera on the same object rendered into
// its render target as a PNG, dirPath/fileName.fileExtension, replacing a
// file of that name. The folder defaults to "SaveImages" under the game's data
// folder. A camera without a render target, a file name that would leave the
// folder, a folder that cannot be made or a file that cannot be written are
// refused with a log line, and nothing is written.
class ExportTexture : public engine::Behaviour {
public:
    static constexpr const char* kDefaultFolder = "SaveImages";
    std::string dirPath;  // empty: <data folder>/SaveImages
    std::string fileName = "SkinAvatar";
    std::string fileExtension = "png";

    // Asks the render target to keep a copy of its pixels for the export.
    void Awake() override;
    // True when the file was written.
    bool SaveTexture();
    // The folder an export goes to (the default resolved); empty without a data folder.
    std::string Folder() const;
};
