#pragma once

// What other features may use of the sign-in pages: the brand footer (the leader profile's end)
// and the tinted error box (the account deletion).
#include "features/auth/auth_message_box.h"
#include "features/auth/brand_footer.h"
// The frame and the field of the signed-out pages (the public contact page).
#include "features/auth/auth_layout.h"
#include "features/auth/auth_text_field.h"
