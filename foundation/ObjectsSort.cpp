/*
 * Passes the scene's spacing and direction to the shared child layout on each Sort call.
 */
#include "foundation/ObjectsSort.h"

#include "engine/core/Component.h"
#include "foundation/TransformExtension.h"

namespace FerroExtension {

void ObjectsSort::Sort() { TransformExtension::SortChild(transform(), distanceBetweenList, isHorizontal); }

}  // namespace FerroExtension
