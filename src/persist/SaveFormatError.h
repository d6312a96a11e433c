#pragma once

#include <stdexcept>

namespace qw {

// A save file or cloud entry that is not a record; the message names the member.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qw
