#pragma once

#include <string>

#include "engine/Hook.h"

namespace qw {

// Where the saved record's messages for the player go (a failed save, a
// damaged save): a one-button "Ok" dialog. With none connected the message
// goes to the trace as a "dialog" event.
class StoreMessages : public Hook<StoreMessages> {
public:
    virtual ~StoreMessages() = default;

    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace qw
