#pragma once

// Compile-time game constants; every user takes the number from here.
struct ConstantsTarnwick {
    static constexpr int MAX_SPIN_COUNT = 20;
    static constexpr int KEY_TO_OPEN_BOX = 3;
    static constexpr int TIME_BLIND_FOLD = 5;             // seconds
    static constexpr int TIME_USE_SCAN_SKILL = 30;        // seconds
    static constexpr int TIME_USE_ADD_BULLET_SKILL = -1;  // 0 or less: no cool-down, no timed end
    static constexpr int TIME_USE_INVISIBLE_SKILL = 60;   // seconds
    static constexpr int TIME_USE_SPEED_SKILL = 60;       // seconds
    static constexpr float TIME_SPAWN_NEW_ITEM = 60.0f;   // seconds
    static constexpr int MAX_MOVE_SPEED_LEVEL = 10;       // stored level runs 0..9
    static constexpr int MAX_ATTACK_SPEED_LEVEL = 10;     // stored level runs 0..9
    static constexpr int NUM_ADD_BULLET_SKILL = 10;
    static constexpr int MAX_TIME_REVIVE = 1;
    static constexpr int TIME_DELAY_SPIN = 7200;  // seconds
    static constexpr float SEEKER_ROTATE_SPEED = 10.0f;
    static constexpr float HIDER_ROTATE_SPEED = 7.0f;
};
