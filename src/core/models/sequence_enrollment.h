#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// Where one person stands on a plan. Any text the table does not list reads as unknown.
enum class EnrollmentStatus { active, paused, replied, completed, stopped, unknown };

template <>
struct WireTable<EnrollmentStatus> {
    static constexpr WireEntry<EnrollmentStatus> entries[] = {
        {EnrollmentStatus::active, "ACTIVE"},   {EnrollmentStatus::paused, "PAUSED"},
        {EnrollmentStatus::replied, "REPLIED"}, {EnrollmentStatus::completed, "COMPLETED"},
        {EnrollmentStatus::stopped, "STOPPED"},
    };
};

// Case does not matter on reading; unknown is written as "ACTIVE".
EnrollmentStatus enrollmentStatusFromWire(const QString &text);
QString enrollmentStatusWire(EnrollmentStatus status);

// One person on one plan.
struct SequenceEnrollment {
    QString id;
    EnrollmentStatus status = EnrollmentStatus::unknown;
    // Zero-based index of the step the person is on.
    int currentStep = 0;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> stage;
    std::optional<QDateTime> nextFireAt;
    std::optional<QDateTime> lastTouchAt;

    // The trimmed name, else the trimmed e-mail, else "Unnamed contact".
    QString displayContact() const;

    // Throws JsonRecordError on a value of the wrong type; unreadable dates are left out.
    static SequenceEnrollment fromJson(const QJsonObject &json);
};

} // namespace solmek
