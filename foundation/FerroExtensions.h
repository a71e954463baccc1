#pragma once
#include <string>
#include <typeinfo>

namespace FerroExtension {

class FerroExtensions {
public:
    // The product name in lower case with every " " replaced by "_".
    static std::string ProductNameSimplified();
    // The unqualified name of a type ("FerroExtensionsManager" for
    // FerroExtension::Common::FerroExtensionsManager).
    static std::string SimpleTypeName(const std::type_info& type);
};

}  // namespace FerroExtension
