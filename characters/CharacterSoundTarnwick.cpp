#include "characters/CharacterSoundTarnwick.h"

#include "engine/core/Statics.h"

namespace {
CharacterSoundTarnwick* current = nullptr;
}

CharacterSoundTarnwick* CharacterSoundTarnwick::Current() { return current; }

void CharacterSoundTarnwick::Connect(CharacterSoundTarnwick* sink) {
    static const int resetId = engine::Statics::Register([] { current = nullptr; });
    (void)resetId;
    current = sink;
}
