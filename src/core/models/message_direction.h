#pragma once

#include "models/wire_enum.h"

namespace solmek {

// Direction of a message exchanged with an outside channel.
enum class MessageDirection { inbound, outbound };

template <>
struct WireTable<MessageDirection> {
    static constexpr WireEntry<MessageDirection> entries[] = {
        {MessageDirection::inbound, "INBOUND"},
        {MessageDirection::outbound, "OUTBOUND"},
    };
};

} // namespace solmek
