/*
 * Folds the clock, the key-value store and the characters in play into one 64-bit hash. Value
 * feeds a fresh Digest in a fixed order and each helper ends in Bytes, so the result depends on
 * the order as well as the values. A missing store or controller adds nothing.
 */
#include "app/GameStateCheckTarnwick.h"

#include <bit>
#include <cstring>
#include <string>
#include <variant>

#include "characters/CharacterTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"

namespace {
// FNV-1a, 64 bits: cheap, and any changed byte changes it.
struct Digest {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
    }
    void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
    void F(float f) { U64(std::bit_cast<std::uint32_t>(f)); }
    void D(double d) { U64(std::bit_cast<std::uint64_t>(d)); }
    void Str(const std::string& s) {
        // The length goes in first, so "ab" then "c" gives a different byte stream from "a" then
        // "bc".
        U64(s.size());
        Bytes(s.data(), s.size());
    }
    void Character(const CharacterTarnwick* c) {
        // A null character still adds one zero word, so a missing player leaves its mark.
        if (!c) return U64(0);
        const glm::vec3 p = c->transform().position();
        const glm::quat r = c->transform().rotation();
        F(p.x), F(p.y), F(p.z), F(r.w), F(r.x), F(r.y), F(r.z);
        F(c->curHP);
        U64(c->IsAlive ? 1 : 0);
    }
};
}  // namespace

std::uint64_t GameStateCheckTarnwick::Value() {
    Digest d;
    d.U64(static_cast<std::uint64_t>(engine::Time::frameCount()));
    d.D(engine::Time::timeAsDouble());
    if (const engine::KeyValueStore* store = engine::KeyValueStore::Current())
        for (const auto& [key, value] : store->values()) {
            d.Str(key);
            // The type's index keeps an int apart from a float with the same bits, such as 0 and
            // 0.0f.
            d.U64(value.index());
            if (const int* i = std::get_if<int>(&value)) d.U64(static_cast<std::uint64_t>(*i));
            else if (const float* f = std::get_if<float>(&value)) d.F(*f);
            else d.Str(std::get<std::string>(value));
        }
    if (const GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins()) {
        d.U64(game->IsPlaying ? 1 : 0);
        d.Character(game->player);
        if (const GameCharactersControllerTarnwick* roster = game->CharactersController()) {
            for (const CharacterTarnwick* c : roster->activingSeekers) d.Character(c);
            // Marks where the seekers end: without it, the last seeker becoming the first hider
            // would leave the digest unchanged.
            d.U64(0x5eed);
            for (const CharacterTarnwick* c : roster->activingHiders) d.Character(c);
        }
    }
    return d.h;
}
