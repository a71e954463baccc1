/*
 * Reports a handle type mismatch through Contract::Fail, with both type names made readable.
 */
#include "engine/core/Handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Contract.h"

namespace engine {
namespace {
std::string Readable(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as deleter; when it fails,
    // the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}
}  // namespace

void ReportHandleTypeMismatch(const Object& found, const std::type_info& wanted) {
    Contract::Fail(__FILE__, __LINE__, __func__, "dynamic_cast<T*>(object)",
                   fmt::format("a handle to {} cannot name object {}, a {}", Readable(wanted), found.GetInstanceID(),
                               Readable(typeid(found))));
}

}  // namespace engine
