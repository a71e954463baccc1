#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

// Bobbing: from its start position p the element swings between
// p + (0, distance, 0) and p - (0, distance, 0), timeDo seconds of real time
// each way (in-out sine), forever. The distance and the time may each be
// drawn at start from their ranges.
class UpDownAnimation : public engine::Behaviour {
public:
    float distance = 0.1f;  // local units each side of the start
    float timeDo = 1.0f;    // seconds of one way
    bool randomDistance = false;  // scene data: draw distance from [distantRandom1, distantRandom2]
    float distantRandom1 = 0.05f;
    float distantRandom2 = 0.15f;
    bool randomTime = false;      // scene data: draw timeDo from [timeRandom1, timerandom2]
    float timeRandom1 = 0.3f;
    float timerandom2 = 0.7f;

    void Start() override;

private:
    engine::SequencePtr sequence_;
};
