#pragma once

#include "platform/overlay_host.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSize>

#include <functional>

class QVariantAnimation;

namespace solmek {

class ChatWidget;
class GlyphButton;
class PrimaryButton;
struct InteractionPreset;

// "Add a widget": a centred panel holding a chat of its own, where the user tells the assistant
// what to watch. It closes by its ✕ or "Done"; whoever opened it refreshes after every close.
class AddWidgetChatSheet : public OverlayEntry {
    Q_OBJECT
public:
    static constexpr int wideWidth = 720;
    static constexpr int wideFrom = 900;
    static constexpr int tallHeight = 640;
    static constexpr int tallFrom = 800;
    static constexpr int enterMs = 220;

    explicit AddWidgetChatSheet(QWidget *parent = nullptr);

    // 720 × 640 on a large window, else 94 % of its width and 86 % of its height.
    static QSize panelSizeFor(QSize window);
    static QList<InteractionPreset> presets();

    QWidget *panel() const { return m_panel; }
    ChatWidget *chat() const { return m_chat; }
    GlyphButton *closeButton() const { return m_close; }
    PrimaryButton *doneButton() const { return m_done; }

protected:
    void layoutContent() override;
    void paintBarrier(QPainter &painter) override;

private:
    QWidget *m_panel = nullptr;
    ChatWidget *m_chat = nullptr;
    GlyphButton *m_close = nullptr;
    PrimaryButton *m_done = nullptr;
    QVariantAnimation *m_enter = nullptr;
    qreal m_progress = 0;
};

// Opens the panel over the page's window; `onClosed` runs once when it closes, however it closed.
QCoro::Task<void> showAddWidgetChatModal(QWidget *page, std::function<void()> onClosed);

} // namespace solmek
