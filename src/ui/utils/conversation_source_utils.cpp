/*
 * Maps each conversation source to an icon: the news and social sources go through the shared
 * provider icon lookup, two have fixed asset paths, and the rest have none, which callers must
 * handle as an empty optional.
 */
#include "utils/conversation_source_utils.h"

#include "theme/provider_icons.h"

namespace solmek {

std::optional<QString> ConversationSourceUtils::assetFor(ConversationSource source)
{
    // There is no default label, so compilers that check enum switches can point out a source
    // added later without a case here.
    switch (source) {
    case ConversationSource::newNews: return providerIconAsset(QStringLiteral("news"));
    case ConversationSource::newTweet: return providerIconAsset(QStringLiteral("twitter"));
    case ConversationSource::newLinkedinPost: return providerIconAsset(QStringLiteral("linkedin"));
    case ConversationSource::newYoutubeVideo: return providerIconAsset(QStringLiteral("youtube"));
    case ConversationSource::newFacebookPost: return providerIconAsset(QStringLiteral("facebook"));
    case ConversationSource::newInstagramPost: return providerIconAsset(QStringLiteral("instagram"));
    case ConversationSource::newRedditPost: return providerIconAsset(QStringLiteral("reddit"));
    case ConversationSource::userInitiated: return QStringLiteral("assets/icons/conversation.svg");
    case ConversationSource::newEvent: return QStringLiteral("assets/icons/calendar.svg");
    case ConversationSource::contentProposal:
    case ConversationSource::setupSession:
    case ConversationSource::others: return std::nullopt;
    }
    // Reached only by a value outside the cases above.
    return std::nullopt;
}

} // namespace solmek
