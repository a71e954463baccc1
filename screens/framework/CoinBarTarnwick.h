#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class DataManagerTarnwick;

// The stored coin balance, wherever a screen's template places it. When it
// first becomes active it writes DataManagerTarnwick::Coin and follows the
// store's OnCoinChange from then on (also while hidden).
class CoinBarTarnwick : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "CoinBar";
    // The widget's size in canvas units; the text fits seven digits.
    static constexpr glm::vec2 kSize{260.0f, 72.0f};

    engine::Text* coinText = nullptr;  // template part; may be null

    void OnEnable() override;
    void OnDestroy() override;
    void OnCoinChange();

    // Builds a coin bar under `parent` (a canvas node): a dark rounded panel
    // with the coin icon and the number, anchored and pivoted at `anchor`
    // (normalised, e.g. {1, 1} for the top-right corner) and placed
    // `position` canvas units from it. The one call a template needs.
    static CoinBarTarnwick* Build(engine::Transform& parent, glm::vec2 anchor, glm::vec2 position);

private:
    engine::Handle<DataManagerTarnwick> store_;  // the store followed; reads null once it is gone
    engine::EventToken token_ = 0;
};
