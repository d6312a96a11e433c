#pragma once

namespace qw {

// How the lines of a text block line up with each other and with its anchor.
enum class TextAlignment { Left, Center, Right };

}  // namespace qw
