/*
 * Writes a camera's render target to a PNG on request. Awake turns on readback ahead of time, and
 * SaveTexture then checks the target, the folder and the file name in that order before it touches
 * the disk, so a refusal at those checks leaves no new directory behind.
 */
#include "foundation/ExportTexture.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

void ExportTexture::Awake() {
    // Only a target already assigned when Awake runs gets the flag here.
    if (auto* camera = GetComponent<engine::Camera>())
        if (camera->targetTexture) camera->targetTexture->readback = true;
}

// An empty result tells SaveTexture that neither dirPath nor a data folder is set.
std::string ExportTexture::Folder() const {
    if (!dirPath.empty()) return dirPath;
    const std::string& data = engine::Application::Current().persistentDataPath;
    if (data.empty()) return "";
    return (std::filesystem::path(data) / kDefaultFolder).string();
}

bool ExportTexture::SaveTexture() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || !camera->targetTexture || !camera->targetTexture->texture()) {
        engine::Debug::LogWarning("ExportTexture: the camera has no render target; nothing saved");
        return false;
    }
    const std::string folder = Folder();
    if (folder.empty()) {
        engine::Debug::LogWarning("ExportTexture: no data folder to save under; nothing saved");
        return false;
    }
    const std::filesystem::path name(fileName + "." + fileExtension);
    // A separator in the name or the extension gives the path a parent, so "a/b" is refused.
    if (fileName.empty() || name.has_parent_path() || fileName == "..") {
        engine::Debug::LogWarning("ExportTexture: the file name \"" + fileName + "\" is not a plain name; nothing saved");
        return false;
    }
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Debug::LogWarning("ExportTexture: cannot create " + folder + ": " + ec.message());
        return false;
    }
    const std::string path = (std::filesystem::path(folder) / name).string();
    if (!engine::PngFile::Write(path, *camera->targetTexture->texture())) {
        engine::Debug::LogWarning("ExportTexture: cannot write " + path);
        return false;
    }
    engine::Debug::Log("ExportTexture: saved " + path);
    return true;
}
