#pragma once

// What other features may use of the documents library: the document picker and the chat's
// pick-from-library action (libraryPickAction).
#include "features/documents/document_picker_sheet.h"
