/*
 * String helpers that normalise the product name and recover a readable type name from the C++
 * ABI's mangled one.
 */
#include "foundation/FerroExtensions.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/core/Application.h"

namespace FerroExtension {

std::string FerroExtensions::ProductNameSimplified() {
    std::string s = engine::Application::ProductName();
    for (char& c : s) {
        if (c == ' ')
            c = '_';
        else
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string FerroExtensions::SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the owner must release it with free.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && d ? d.get() : type.name();
    // Drop template arguments, then the namespaces.
    if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
    // With the arguments still present, "a::B<c::D>" would be cut at the inner "::" and give "D>".
    if (auto sep = full.rfind("::"); sep != std::string::npos) full.erase(0, sep + 2);
    return full;
}

}  // namespace FerroExtension
