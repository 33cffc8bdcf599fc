#pragma once

#include "platform/router/page_transition_kind.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One location of the route table with what it must show.
struct RouteRow {
    QString location;
    QString pageClass;     // without the "solmek::" prefix
    QVariantMap arguments; // what the page was built from; absent optional arguments are left out
    QString landsOn;       // the location after redirects; empty: the location itself
    solmek::PageTransitionKind transition = solmek::PageTransitionKind::platformDefault;
    QString guardKey; // the permission a team member needs; empty: none
    QVariant extra;
    int width = 1200;
    bool signedIn = true;
};

// Every route of the table with sample parameters, plus the cases of defaults and extras of
// another kind.
const QList<RouteRow> &routeRows();
