#pragma once

#include <stdexcept>

namespace qw {

// A section text that cannot be decoded or a record that cannot be stored;
// the message says which step failed and where.
class SectionFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qw
