#pragma once

#include "level/TouchItLevel.h"

namespace qw::test {

// A section that uses every list, nested template and awkward float.
TouchItLevel RichSection();

}  // namespace qw::test
