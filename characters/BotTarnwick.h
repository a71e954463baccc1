#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "characters/CharacterTarnwick.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Texture2D;
class Transform;
}  // namespace engine

class BotMoverTarnwick;
class RagDollTarnwick;

// The computer-driven character: a per-frame decision loop (chase the
// nearest opponent in sight, else wander), a health bar and a mini-map marker
// above the body, a ragdoll death and the scan highlight. The roster writes
// NearestOpponent; a bot only measures the straight distance to it.
// Every pointer below is a part of the bot's own template, may be null.
class BotTarnwick : public CharacterTarnwick {
public:
    bool drawGizmos = false;
    glm::vec4 gizmosColor{1.0f};
    float rangeToSeeNearestOpponent = 2.0f;     // metres; overwritten at every reset by the kinds
    float minTimeDelayChangeDestination = 2.0f;  // template: seconds of game time
    float maxTimeDelayChangeDestination = 5.0f;  // template: >= the minimum
    RagDollTarnwick* ragDoll = nullptr;          // of the body model
    int level = 0;
    BotMoverTarnwick* mover = nullptr;  // found beside the bot at creation
    float nextTimeChangeDest = 0.0f;
    int numAttack = 0;
    float timeRandomMoveAfterAttack = 0.0f;
    engine::Transform* hpBar = nullptr;      // its x scale is the hit-point fraction; its parent is the whole bar
    engine::SpriteRenderer* hpBarImage = nullptr;
    std::vector<std::shared_ptr<engine::Texture2D>> hpBarSprite;  // [0] ally look, [1] enemy look
    engine::SpriteRenderer* miniMapIcon = nullptr;
    engine::GameObject* deadMiniMapIcon = nullptr;

    BotMoverTarnwick* Mover() const { return mover; }
    engine::Transform* FaceCFT() const;  // the body model's face anchor; may be null
    bool CanSeeNearestOpponent() const;

    // Seconds this bot has spent stuck in the current game: in play and
    // alive, a destination more than 0.5 m away, slower than 0.1 m/s for
    // more than 1 s in a row (the whole spell counts). For the autoplay
    // report; ResetAllState zeroes it.
    float stuckSeconds = 0.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void SetData(std::shared_ptr<CharacterDataTarnwick> data, bool canOpenDoor) override;
    void ResetAllState(const glm::vec3& startPosition) override;
    void StartPlay() override;
    void Win() override;
    void BeKilled(CharacterTarnwick* agent) override;
    void KnockBack(CharacterTarnwick* agent) override;
    void GetStun(CharacterTarnwick*) override {}
    void Revive() override;
    void GetAnimationController(CharacterModelTarnwick* model) override;
    void UpdateHP(float hp) override;
    void Reload() override;

    virtual void TurnOnOffScan(bool isVisible) {}
    virtual void OnStopMove();
    virtual void OnStartMove();
    virtual void OnNearesOpponentInRange() {}
    virtual void RandomMove();
    virtual void StopMove();
    virtual void OnChangeDestination();
    virtual void StopPlay();
    void OnCatchPlayer() override;

protected:
    // After an "Attack" event of either kind: one more attack in a row; two on
    // anyone but the player start no pause, so the count starts again.
    void CountAttack();
    // After an "EndAttack" event of either kind: a bot still able to act first
    // turns away to a random point.
    void TurnAwayAfterStrike();
    // The player's team as the game controller says; Hider without a controller.
    static Team UserTeam();
    // Sets the marker colour and shown flag and the bar's look for an ally or an enemy.
    void SetSideLook(bool ally);

private:
    void TrackStuck(float dt);
    float stuckRun_ = 0.0f;  // seconds of the current stuck spell
    engine::EventToken scanToken_ = 0;
    engine::CoroutineHandle deathCleanup_;
    engine::CoroutineHandle reload_;
};
