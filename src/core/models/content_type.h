/*
 * Lists the kinds of updates-feed item and pairs each enumerator with its wire text through a
 * WireTable specialization, where a new kind needs a row too.
 */
#pragma once

#include "models/wire_enum.h"

namespace solmek {

// Kind of an updates-feed item.
enum class ContentType { text, image, video, audio, document, link, other };

template <>
struct WireTable<ContentType> {
    static constexpr WireEntry<ContentType> entries[] = {
        {ContentType::text, "TEXT"},   {ContentType::image, "IMAGE"},       {ContentType::video, "VIDEO"},
        {ContentType::audio, "AUDIO"}, {ContentType::document, "DOCUMENT"}, {ContentType::link, "LINK"},
        {ContentType::other, "OTHER"},
    };
};

} // namespace solmek
