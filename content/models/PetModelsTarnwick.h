#pragma once

namespace engine {
class GameObject;
}

// The pets: "PetPuppy", "PetBunny", "PetFox", "PetDragon". Small (about
// 0.5 m tall), four-legged except the dragon, which flies.
class PetModelsTarnwick {
public:
    enum class Pet { Puppy, Bunny, Fox, Dragon };
    static void Build(engine::GameObject& root, Pet pet);
    static void Register();
};
