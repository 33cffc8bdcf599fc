#pragma once

#include "kit/elegant_card.h"
#include "models/memory_inventory.h"

namespace solmek {

class ElidedText;

// One memory item: its title in bold on one line and, when it has any, its text on at most
// two lines with every run of white space read as one space. A tap opens it.
class MemoryRow : public ElegantCard {
    Q_OBJECT
public:
    MemoryRow(const MemoryNote &item, std::function<void()> onTap, QWidget *parent = nullptr);

    ElidedText *titleText() const { return m_title; }
    // Null when the item has no text.
    ElidedText *contentText() const { return m_content; }

    static QString oneLine(const QString &content);

private:
    ElidedText *m_title = nullptr;
    ElidedText *m_content = nullptr;
};

// A section's bold title with its subtitle beneath.
class MemorySectionHeader : public QWidget {
    Q_OBJECT
public:
    MemorySectionHeader(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    ElidedText *titleText() const { return m_title; }

private:
    ElidedText *m_title = nullptr;
};

} // namespace solmek
