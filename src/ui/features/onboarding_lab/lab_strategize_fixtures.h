#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace solmek::lab_strategize {

// One frame of the composing view's rotating promise.
struct Illustration {
    char32_t icon = 0;
    QString caption;
};

// One question the assistant stops to ask while composing.
struct StrategistQuestion {
    QString prompt;
    QStringList options;
    int defaultIndex = 0;
    QString reasoning;
    QString source;
};

// The six frames, in turn order.
const QList<Illustration> &illustrations();

// Personas the assistant watches for (reviews, operations) rather than grows.
bool isVigilancePersona(const QString &personaId);
// "operational" for the farm; "reviews" for every other id.
QString vigilanceDomain(const QString &personaId);
// Three questions; the first one's prompt and reasoning follow the domain.
QList<StrategistQuestion> vigilanceQuestions(const QString &personaId);
// The persona's questions: its vigilance questions, or the four growth questions.
QList<StrategistQuestion> questionsFor(const QString &personaId);
// The goal the assistant is working on; "Your first Goal" for an id outside the lab's list.
QString currentGoalName(const QString &personaId);

} // namespace solmek::lab_strategize
