#pragma once
// The second name of the routine group: the same fields, operations and behaviour.

#include "utilities/kit/multiple_coroutine.h"

namespace Utilities {

using MultipleIEnumerator = MultipleCoroutine;

}  // namespace Utilities
