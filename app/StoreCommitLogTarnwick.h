#pragma once
#include <array>

namespace engine {
class Engine;
}

// Prints the progress that each frame's store commit is about to write, as
// the game reads it (DataManagerTarnwick: a value never stored reads as its
// default), when it differs from the last line printed (and once at the
// first commit after the progress data loaded): "committed: frame F coins C
// keys K move speed level M attack speed level A level L", flushed at once.
// Each line comes before its commit, so after a crash the store holds the
// values of the last line or, when the crash fell between a line and its
// commit, of the line before (a value still at its default may be absent
// from the store). Construct it before the engine::StoreAutoCommit it
// precedes (hooks of one phase run in the order they were added); it must
// not outlive the engine.
class StoreCommitLogTarnwick {
public:
    explicit StoreCommitLogTarnwick(engine::Engine& engine);
    ~StoreCommitLogTarnwick();
    StoreCommitLogTarnwick(const StoreCommitLogTarnwick&) = delete;
    StoreCommitLogTarnwick& operator=(const StoreCommitLogTarnwick&) = delete;

private:
    void BeforeCommit();
    engine::Engine& engine_;
    int hook_ = 0;
    bool printed_ = false;
    std::array<int, 5> last_{};
};
