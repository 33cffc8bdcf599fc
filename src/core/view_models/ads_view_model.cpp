#include "view_models/ads_view_model.h"

namespace solmek {

AdsViewModel::AdsViewModel(QObject *parent) : QObject(parent) {}

} // namespace solmek
