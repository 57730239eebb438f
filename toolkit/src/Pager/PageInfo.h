#ifndef KIVUI_PAGEINFO_H
#define KIVUI_PAGEINFO_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QStringList>

class QHBoxLayout;
class QSpacerItem;

namespace kivui {

class PushButton;
class SelfDrawnButton;

// A page selector "Previous", up to ten page numbers, "Next" that pages
// through groups of ten; pages count from 1. It stays hidden until the first
// ShowSelectedPage() of a page. Moving its own highlight runs its page-click
// handling at once, so one ShowSelectedPage() may report the same page twice.
class LUMORA_EXPORT PageInfo : public QFrame
{
    Q_OBJECT

public:
    static constexpr unsigned int kGroupSize = 10;

    explicit PageInfo(QWidget* parent = nullptr);
    ~PageInfo() override;

    void HideAllPage();
    // Stores the page count and shows as many segments (ten at most); a row
    // on show is laid out again for it at once, without reporting a page.
    void SetPageInfo(unsigned int pageCount);
    // Shows the group of `page`, clamped to the page count, with `page`
    // highlighted, and reports it. Page 0, or no pages at all, hides the row.
    void ShowSelectedPage(unsigned int page);

    unsigned int GetPageCount() const { return m_uiPageCount; }
    unsigned int GetCurrentPage() const { return m_uiCurrentPage; }

    // The page numbers of the group of ten that holds `page`, up to `pageCount`.
    static QStringList GroupTexts(unsigned int page, unsigned int pageCount);

signals:
    void SignalShowPage(unsigned int page);

private slots:
    void OnClickPage();
    void OnClickedNext();
    void OnClickedPrior();

private:
    // The first page of the group that holds the current page.
    unsigned int groupStart() const;
    // Shows the row of the group of `page` (1 to the page count) with `page`
    // highlighted, and Previous and Next as that group allows.
    void showGroupOf(unsigned int page);

    SelfDrawnButton* m_pPageRow;
    PushButton* m_pBtnPrior;
    PushButton* m_pBtnNext;
    unsigned int m_uiPageCount = 0;
    unsigned int m_uiCurrentPage = 0;
    int m_iHighlighted = 0;
    QHBoxLayout* m_pLayout;
    QSpacerItem* m_pSpacer;
};

} // namespace kivui

#endif // KIVUI_PAGEINFO_H
