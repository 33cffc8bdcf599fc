/*
 * Out-of-line constructor and destructor of the QObject that declares a feed's signals.
 */
#include "view_models/record_feed_base.h"

namespace solmek {

RecordFeedBase::RecordFeedBase(QObject *parent) : QObject(parent) {}

RecordFeedBase::~RecordFeedBase() = default;

} // namespace solmek
