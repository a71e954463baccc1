/*
 * Ties one commit function to three engine signals, a frame hook, the pause event and the quit
 * event, and undoes all three registrations on destruction.
 */
#include "engine/storage/StoreAutoCommit.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {
void CommitCurrent() {
    // The store is looked up on each call, so a null current store just means nothing is
    // committed.
    if (KeyValueStore* store = KeyValueStore::Current()) store->Commit();
}
}  // namespace

StoreAutoCommit::StoreAutoCommit(Engine& engine)
    : engine_(engine),
      hook_(engine.AddHook(FramePhase::StoreCommit, CommitCurrent)),
      pause_(engine.application().pauseChanged.Add([](bool paused) {
          if (paused) CommitCurrent();
      })),
      quit_(engine.application().quitting.Add(CommitCurrent)) {}

StoreAutoCommit::~StoreAutoCommit() {
    engine_.RemoveHook(hook_);
    engine_.application().pauseChanged.Remove(pause_);
    engine_.application().quitting.Remove(quit_);
}

}  // namespace engine
