#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace solmek {

// The page of "/unified-home", chosen by the window's width each time it is laid out: on an
// expanded window the desktop home, or the conversation when one is named; on a narrower
// window the unified home page. Crossing the breakpoint swaps the page; staying on one side
// keeps it.
class UnifiedHomeRoute : public QWidget {
    Q_OBJECT
public:
    UnifiedHomeRoute(std::optional<QString> conversationId, std::optional<QString> from, QWidget *parent = nullptr);

    // The page shown now; null until the route is first shown.
    QWidget *currentPage() const { return m_page; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Choice { none, desktopHome, conversation, unifiedHome };
    Choice choiceForWidth() const;
    void choose();

    std::optional<QString> m_conversationId;
    std::optional<QString> m_from;
    Choice m_choice = Choice::none;
    QPointer<QWidget> m_page;
};

} // namespace solmek
