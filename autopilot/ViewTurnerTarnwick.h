#pragma once

// Decides how far to drag the view-turning finger each frame so that the
// player's heading reaches a wanted heading, the way a person corrects by
// eye: it does not know how many degrees a pixel of drag turns, it learns it
// from what the view did after its drags (sign included). Headings are
// degrees about the vertical axis; drags are pixels to the right.
class ViewTurnerTarnwick {
public:
    // Tunables.
    float deadZoneDegrees = 2.5f;     // closer than this: no drag (the view stops)
    float shareOfErrorPerFrame = 0.35f;  // part of the remaining turn asked for in one frame, 0..1
    float maxDegreesPerFrame = 12.0f;  // the fastest turn asked for in one frame
    float maxPixelsPerFrame = 80.0f;   // the longest drag in one frame
    float initialGain = 0.25f;         // degrees per pixel before anything was seen
    float minGain = 0.01f, maxGain = 20.0f;  // magnitude limits of the learnt gain, degrees per pixel

    // One frame: the heading the view has now and the one wanted. Returns the
    // drag to make this frame (0: keep the finger still, which stops the turn).
    float Step(float observedDegrees, float wantedDegrees);
    // The finger was lifted or the view was set by the game (a new game):
    // the next heading seen is not the result of a drag.
    void Interrupt();
    float gain() const { return gain_; }

    // a - b wrapped into (-180, 180].
    static float Difference(float a, float b);

private:
    float gain_ = 0.0f;
    bool learnt_ = false;
    bool hasLast_ = false;
    float lastObserved_ = 0.0f;
    // Decayed sums of the turns seen and of the drags made, for the gain.
    float sumTurn_ = 0.0f, sumDrag_ = 0.0f;
};
