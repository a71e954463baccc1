#pragma once
#include <any>
#include <cstddef>
#include <string>

#include <any>
#include <vector>

// Typed reading of a screen's positional parameter list. Each screen keeps a
// writer and a reader of its own list beside it (a struct of named fields);
// both go through this class, so a list that is still wrong at run time (a
// caller that built it by hand, a missing entry) logs the screen and the
// position and reads as null instead of failing silently.
class GUIParamsTarnwick {
public:
    // The same type as a screen's BaseGUI::Params.
    using Params = std::vector<std::any>;

    // `screen` names the screen in log lines; `params` may be null (no list).
    GUIParamsTarnwick(std::string screen, const Params* params)
        : screen_(std::move(screen)), params_(params) {}

    std::size_t size() const { return params_ ? params_->size() : 0; }
    bool Has(std::size_t index) const { return index < size(); }

    // The entry at `index` when it holds a T; else null, logging that it is
    // missing or what it is instead. `what` names the expected value in words.
    template <class T>
    const T* Get(std::size_t index, const char* what) const {
        if (!Has(index)) {
            Missing(index, what);
            return nullptr;
        }
        const T* value = std::any_cast<T>(&(*params_)[index]);
        if (!value) WrongType(index, what);
        return value;
    }

    // As Get, but an entry past the end of the list is not an error (an
    // optional trailing parameter); null then.
    template <class T>
    const T* GetOptional(std::size_t index, const char* what) const {
        return Has(index) ? Get<T>(index, what) : nullptr;
    }

    // The entry's value, or `fallback` (after the log line of Get).
    template <class T>
    T GetOr(std::size_t index, const char* what, T fallback) const {
        const T* value = Get<T>(index, what);
        return value ? *value : fallback;
    }

private:
    void Missing(std::size_t index, const char* what) const;
    void WrongType(std::size_t index, const char* what) const;

    std::string screen_;
    const Params* params_;
};
