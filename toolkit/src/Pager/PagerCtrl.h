#ifndef KIVUI_PAGERCTRL_H
#define KIVUI_PAGERCTRL_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QStringList>

#include <memory>

namespace Ui {
class PagerCtrl;
}

namespace kivui {

class IntValidator;

// A page selector of nine numbered segments in which long page ranges are
// shortened with "..." segments, with previous and next buttons and a "Page"
// box with a "Go" button; pages count from 1. Moving its own highlight runs
// its page-click handling at once, so one change may report the same page twice.
class LUMORA_EXPORT PagerCtrl : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kSegmentCount = 9;

    explicit PagerCtrl(QWidget* parent = nullptr);
    ~PagerCtrl() override;

    // Clears the page box and lays the row out for the new count at the
    // current page, or the first, within it; reports nothing.
    void SetPageCount(unsigned int pageCount);
    // Shows and reports `page`; a page of 0 or above the page count is ignored.
    void ShowSelectedPage(unsigned int page);
    // Lays the segments out for the current page.
    void ChangePager();

    unsigned int GetPageCount() const { return m_uiPageCount; }
    unsigned int GetCurrentPage() const { return m_uiCurrentPage; }

    // The nine segment texts for page `current` of `count` pages.
    static QStringList SegmentTexts(unsigned int count, unsigned int current);
    // The segment that shows page `current` in that layout.
    static int HighlightedSegment(unsigned int count, unsigned int current);

signals:
    void SignalShowPage(unsigned int page);

private slots:
    void OnBtnPreviousClicked();
    void OnBtnNextClicked();
    void OnBtnGotoPageClicked();
    void OnPageClicked();

private:
    // Shows Previous and Next unless the current page is the first or the last.
    void updateStepButtons();

    const std::unique_ptr<Ui::PagerCtrl> ui;
    unsigned int m_uiCurrentPage = 0;
    unsigned int m_uiPageCount = 0;
    IntValidator* m_pValidator;
};

} // namespace kivui

#endif // KIVUI_PAGERCTRL_H
