#pragma once

// What the shell and other features may use of the chat: the conversation page (the home
// route opens it), the markdown renderer (the artifact panel's markdown view) and the
// suggestion chips (the floating composer's live strip).
#include "features/chat/conversation_detail_page.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/suggestion_strip.h"
// The shared frame clock (the dashboard carousel's breathing monogram).
#include "features/chat/shimmer_ticker.h"
// The chat body in its general context (the dashboard's add-widget panel).
#include "features/chat/chat_widget.h"
// The starter prompt row (the mobile home's empty state).
#include "features/chat/prompt_suggestions.h"
// The list wrapper that tells the assistant what a list page holds (the sources page).
#include "features/chat/contextual_list_view.h"
// A new chat about the page in view (the goals page's "New goal").
#include "features/chat/screen_context_deeplink_button.h"
// The message list over a data source (the direct-message thread page).
#include "features/chat/conversation/conversation_view.h"
// The interrupt cards' payload kinds, registered by whoever shows a chat outside this feature
// (the strategize step's embedded strategist).
#include "features/chat/proposals/payload_kind_registry.h"
// The strategy draft's ratification card (the onboarding lab's card gallery).
#include "features/chat/proposals/strategy_draft_ratification_card_v3.h"
