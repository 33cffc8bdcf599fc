#pragma once

#include "models/wire_enum.h"

namespace solmek {

// Kind of a message exchanged with an outside channel.
enum class MessageType { text, image, document, audio, video, location };

template <>
struct WireTable<MessageType> {
    static constexpr WireEntry<MessageType> entries[] = {
        {MessageType::text, "TEXT"},   {MessageType::image, "IMAGE"}, {MessageType::document, "DOCUMENT"},
        {MessageType::audio, "AUDIO"}, {MessageType::video, "VIDEO"}, {MessageType::location, "LOCATION"},
    };
};

} // namespace solmek
