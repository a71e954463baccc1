/*
 * Keeps the object tag texts as constants that the whole program shares.
 */
#pragma once
#include <string>

// Object tags.
struct TagNamesTarnwick {
    static inline const std::string Attackable = "Attackable";
    static inline const std::string Seeker = "Seeker";
    static inline const std::string Wall = "Wall";
};
