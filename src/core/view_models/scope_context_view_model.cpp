#include "view_models/scope_context_view_model.h"

namespace solmek {

ScopeContextViewModel::ScopeContextViewModel(QObject *parent) : QObject(parent) {}

} // namespace solmek
