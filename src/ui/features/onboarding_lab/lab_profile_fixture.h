#pragma once

#include <QString>
#include <QStringList>

namespace solmek::lab_profile {

// The profile the assistant built of one persona, as the profile step shows it.
struct ProfileFixture {
    QString tone;
    QString voiceSample; // in double quotes
    QString position;
    QString oneLine; // in double quotes
    QStringList pillars;
    QString shape;
    QString currentPlan;
};

// The fixture of a persona id; an id without one gets placeholders, with `roleLine` as its shape.
ProfileFixture profileFor(const QString &personaId, const QString &roleLine);

} // namespace solmek::lab_profile
