#pragma once

#include <QScrollArea>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace solmek {

class PollClock;

// The two looks of the onboarding pages: the connect pages' column (padded 24 by 20, its rows
// 16 apart) with an even, quicker sweep, or the plan steps' (padded 24 by 32, rows spaced by
// the page) with an eased one.
enum class OnboardingLook { connect, plan };

// A single-shot wait on the page's clock (the real one, or a test's): a new start replaces the
// one running, and a stopped or replaced wait never fires.
class OnboardingOneShot {
public:
    explicit OnboardingOneShot(QObject *context) : m_context(context) {}
    OnboardingOneShot(const OnboardingOneShot &) = delete;
    OnboardingOneShot &operator=(const OnboardingOneShot &) = delete;

    void setClock(PollClock *clock) { m_clock = clock; }
    PollClock &clock() const;
    void start(int ms, std::function<void()> fire);
    void stop();
    bool isActive() const { return bool(m_handle); }

private:
    QObject *m_context;
    PollClock *m_clock = nullptr;
    std::unique_ptr<QObject> m_handle;
    int m_generation = 0;
};

// The scrolling body of an onboarding page: one column, centred, at most 1008 wide, padded as
// its look says. `clear` empties the column for the page to fill again.
class OnboardingPageBody : public QScrollArea {
    Q_OBJECT
public:
    explicit OnboardingPageBody(OnboardingLook look = OnboardingLook::connect, QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }
    QWidget *content() const { return m_content; }
    void clear();

private:
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
};

} // namespace solmek
