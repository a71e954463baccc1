#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// The game's shared enumerations. Value names are part of stored keys and
// analytics event names, so their text must never change.
//
// Enumerations that belong to a later class are declared here at namespace
// scope and that class takes them in with a `using`:
// ItemsSpawnTarnwick::ItemType, DoorControllerTarnwick::CheckType,
// PetModelTarnwick::PetState, InputSystemController::TouchType.

enum class Team : std::int32_t { Seeker = 0, Hider = 1 };
enum class AttackTypeTarnix : std::int32_t { Kill = 0, KnockBack = 1, Stun = 2 };
enum class BoosterType : std::int32_t { Speed = 0, Invisible = 1 };
enum class CharacterAnimState : std::int32_t { Idle = 0, Run = 1, Attack = 2, BlindFold = 3, Found = 4, Die = 5, Win = 6 };
enum class InventoryType : std::int32_t { Hat = 0, Skin = 1, Pet = 2 };
enum class UnlockType : std::int32_t { Unlock = 0, Reward = 1 };
enum class RewardTypeTarnwick : std::int32_t { Skin = 0, Coin = 1 };
enum class SettingType : std::int32_t { Vibrate = 0, Sfx = 1, Music = 2, AllSound = 3 };
enum class ItemType : std::int32_t { Booster = 0, Weapon = 1 };
enum class CheckType : std::int32_t { X = 0, Z = 1 };
enum class PetState : std::int32_t { Idle = 0, Run = 1 };
enum class TouchType : std::int32_t { Left = 0, Right = 1 };

// Value names, indexed by value (every enumeration above runs from 0 without gaps).
template <class E>
struct EnumNames;

#define TARNWICK_ENUM_NAMES(E, ...)                                          \
    template <>                                                              \
    struct EnumNames<E> {                                                    \
        static constexpr std::array<std::string_view, std::size(std::initializer_list<std::string_view>{__VA_ARGS__})> \
            names{__VA_ARGS__};                                              \
    };

TARNWICK_ENUM_NAMES(Team, "Seeker", "Hider")
TARNWICK_ENUM_NAMES(AttackTypeTarnix, "Kill", "KnockBack", "Stun")
TARNWICK_ENUM_NAMES(BoosterType, "Speed", "Invisible")
TARNWICK_ENUM_NAMES(CharacterAnimState, "Idle", "Run", "Attack", "BlindFold", "Found", "Die", "Win")
TARNWICK_ENUM_NAMES(InventoryType, "Hat", "Skin", "Pet")
TARNWICK_ENUM_NAMES(UnlockType, "Unlock", "Reward")
TARNWICK_ENUM_NAMES(RewardTypeTarnwick, "Skin", "Coin")
TARNWICK_ENUM_NAMES(SettingType, "Vibrate", "Sfx", "Music", "AllSound")
TARNWICK_ENUM_NAMES(ItemType, "Booster", "Weapon")
TARNWICK_ENUM_NAMES(CheckType, "X", "Z")
TARNWICK_ENUM_NAMES(PetState, "Idle", "Run")
TARNWICK_ENUM_NAMES(TouchType, "Left", "Right")

#undef TARNWICK_ENUM_NAMES

// The value's name ("Hider" for Team::Hider); a value outside the
// enumeration reads as its number, as the stored formats expect.
template <class E>
std::string ToString(E value) {
    const auto i = static_cast<std::int64_t>(value);
    const auto& names = EnumNames<E>::names;
    if (i >= 0 && i < static_cast<std::int64_t>(names.size())) return std::string(names[static_cast<std::size_t>(i)]);
    return std::to_string(i);
}

// The value with this exact name, if there is one.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}
