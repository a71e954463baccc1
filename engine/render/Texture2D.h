#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderTexture;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A 2D image in CPU memory, 8-bit RGBA, row 0 at the bottom. Backends upload
// it and re-upload when version() changes. Versions are unique across all
// textures of the process, so a cache keyed by address and version never
// mistakes a new texture at a freed one's address for the old one. Owned by a
// shared_ptr, it lets GPU caches see when it is gone (weak_from_this).
class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    Texture2D() = default;
    Texture2D(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Resizes (contents cleared to transparent black).
    void Resize(int width, int height);
    // Out-of-range coordinates read transparent black and write nothing.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& rgba);
    void Fill(const glm::vec4& rgba);
    const std::vector<std::uint8_t>& data() const { return rgba_; }
    std::vector<std::uint8_t>& MutableData() {
        version_ = NextVersion();
        return rgba_;
    }
    void MarkChanged() { version_ = NextVersion(); }
    std::uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // The render texture this is the colour of, or null. A copy belongs to none.
    RenderTexture* renderTexture() const { return owner_.target; }

private:
    friend class RenderTexture;
    struct Owner {
        RenderTexture* target = nullptr;
        Owner() = default;
        Owner(const Owner&) {}
        Owner& operator=(const Owner&) { return *this; }
    };
    Owner owner_;

    static std::uint64_t NextVersion();

    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t version_ = NextVersion();
};

}  // namespace engine
