#pragma once

#include "features/onboarding_lab/lab_persona.h"

#include <QWidget>

namespace solmek {

// Chip 3 in fresh mode: empty fields whose placeholders come from the persona.
class Step3WelcomeFresh : public QWidget {
    Q_OBJECT
public:
    explicit Step3WelcomeFresh(const Persona &persona, QWidget *parent = nullptr);

    // "e.g. " + the default persona's full name, else + the persona's display name.
    static QString namePlaceholder(const Persona &persona);
    // A fixed line for the default persona, else "e.g. " + what the persona does, up to " — ".
    static QString workPlaceholder(const Persona &persona);
};

// Chip 3 in reonboarding mode: what the assistant already knows, prefilled.
class Step3WelcomeBack : public QWidget {
    Q_OBJECT
public:
    explicit Step3WelcomeBack(const Persona &persona, QWidget *parent = nullptr);
};

} // namespace solmek
