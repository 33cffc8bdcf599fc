#pragma once

// What other features may use of the social feature: the post feed of an account or a tracked
// page (fed public post maps through SocialPostItem, read by SMAccountService's public-post
// calls) and the insights sheet of one post.
#include "features/social/post_insights_sheet.h"
#include "features/social/social_post_list.h"
#include "services/records/sm_account_service.h"
