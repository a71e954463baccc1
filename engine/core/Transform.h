#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a GameObject, relative to its parent.
// Y is up, +Z is forward and +X is right; units are metres; Euler angles are
// degrees applied Z, then X, then Y. Every GameObject owns exactly one.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    // Hierarchy. A parent of null makes the object a root of its scene. A
    // parent of another engine is refused with an error line.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform* other) const;  // true for other == this
    // A descendant by name or by "a/b/c" path; null when there is none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local values.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    // All three local values at once: one change, as the three setters in a row.
    void SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void SetForward(const glm::vec3& direction);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = {0, 1, 0});

    // Bumped whenever this transform or an ancestor moves; lets followers
    // (colliders, renderers) notice motion cheaply.
    std::uint64_t worldVersion() const;
    // The newest stamp any transform has taken: unchanged between two reads,
    // no transform anywhere moved, was re-parented or rescaled in between.
    static std::uint64_t latestVersion();

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
};

// Rotation from Euler angles in degrees (Z, then X, then Y).
glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);
// Rotation whose forward (+Z) points along direction with up as close to up as possible.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0, 1, 0});

}  // namespace engine
