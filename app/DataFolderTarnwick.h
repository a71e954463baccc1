#pragma once
#include <optional>
#include <string>
#include <vector>

// Where the stored progress lives, by the XDG base directory rules:
// --data-dir when given, else $XDG_DATA_HOME/tarnwick when that is an
// absolute path, else <home>/.local/share/tarnwick, the home taken from HOME
// when that is absolute, else from the user's password database entry. A
// relative or empty variable is ignored (a relative one is noted). With no
// home at all there is no folder: the game says so instead of writing
// somewhere unexpected.
class DataFolderTarnwick {
public:
    // What the choice depends on; nullopt means unset.
    struct Inputs {
        std::string given;                       // --data-dir; empty when not given
        std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME
        std::optional<std::string> home;         // $HOME
        std::optional<std::string> passwdHome;   // the user's home in the password database
    };
    struct Choice {
        std::string folder;              // empty when none can be found; `error` says why
        std::string error;
        std::vector<std::string> notes;  // values ignored, to be said once
    };

    static Choice Choose(const Inputs& inputs);
    // This process's inputs: its environment, and its real user's password
    // entry (read only when HOME cannot be used).
    static Inputs FromProcess(const std::string& given);
    // The home folder of the password database entry of `uid`; nullopt when
    // there is no entry or it has no home.
    static std::optional<std::string> PasswdHome(unsigned uid);
};
