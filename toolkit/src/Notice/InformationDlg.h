#ifndef KIVUI_INFORMATIONDLG_H
#define KIVUI_INFORMATIONDLG_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QStringList>

#include <memory>

class QTimer;
class QUrl;
namespace Ui {
class UiSnapshotInfoWnd;
}

namespace kivui {

// The small frameless notice at the bottom-right corner of the screen that
// reports something without interrupting the user ("Saved." and the like).
// One instance serves the whole process. Each message becomes a page; while
// the notice is up, further messages are added as pages the user leafs
// through with Home, Previous, Next and Last and a counter "current/total".
// The notice hides itself a while after the last message (3000 ms) unless the
// mouse rests on it, and then forgets its pages. A message can be shown as a
// link that opens its folder, and with a check box whose changes are posted
// to the application as a GUIToolkEvent (1 checked, 0 unchecked).
class LUMORA_EXPORT InformationDlg : public QFrame
{
    Q_OBJECT

public:
    explicit InformationDlg(QWidget* parent = nullptr);
    ~InformationDlg() override;

    // Shows `text` as a new page of the shared notice, which moves into the
    // window `widget` belongs to. `openFolderLink` shows the text as a link
    // to the folder the text names (the part before its last "/");
    // `showCheckBox` shows the check box with this page; `jumpToPage` makes
    // the new page the one on display. A text equal to the last page's, with
    // the same link flag, adds nothing and does not prolong the notice.
    static void ShowInformationAtScreenRightBottom(const QString& text, QWidget* widget = nullptr,
        bool openFolderLink = false, bool showCheckBox = false, bool jumpToPage = false);
    // Hides the shared notice, if there is one; its pages and timer stay.
    static void HideInformation();

    // The top-left at which a notice of `size` sits in the bottom-right
    // corner of `availableArea` (one pixel inside its last column and row).
    static QPoint ScreenRightBottomPosition(const QRect& availableArea, const QSize& size);

    // How long the notice stays after the last message, in milliseconds
    // (3000); for all notices.
    static void SetHideInterval(int msec);
    static int HideInterval();

    // The link and check flags of the page being added.
    void SetTextLabelOpenExternalLinks(bool open);
    void SetChkPSWTipShow(bool show);
    // Shows `text` in the notice, as a link when the page that holds it
    // (the page on display, else the first with this text) says so.
    void SetText(const QString& text);
    void SetPixLabelVisible(bool visible);
    void SetPageChangeVisible(bool visible);
    // Starts the hide timer anew once control is back in the event loop.
    void ReStartTime();

    // True while a notice is up; nothing in the toolkit reads it.
    static bool m_bInfoDlgShow;

signals:
    void SignalReStartTime();
    void SignalPageChanged();

protected:
    // For notices built on this one (the snapshot notice).
    const std::unique_ptr<Ui::UiSnapshotInfoWnd> m_pUi;

private slots:
    void OnClose();
    void OnAnchorClicked(const QUrl& url);
    void OnReStartTime();
    void OnHomePageClicked();
    void OnPreviousBtnClicked();
    void OnNextBtnClicked();
    void OnLastPageBtnClicked();
    void OnCurrentPageChanged();
    void OnPSWTipHideChkClicked();

private:
    void addMessage(const QString& text, bool openFolderLink, bool showCheckBox, bool jumpToPage);
    // Grows the notice from its 200 x 150 to hold its pages' texts.
    void fitToMessages(const QRect& area);
    void showMessage(const QString& text, bool asLink);
    bool isLinkPage(int index) const;
    bool isCheckPage(int index) const;
    void showCheckBoxOfPage(int index);
    void setPage(int page);
    void updatePageCounter();

    QTimer* m_pHideTimer;
    QStringList m_messages;
    QStringList m_linkFlags;
    QStringList m_checkFlags;
    int m_nPageTotal = 0;
    int m_nCurrentPage = 0;
};

} // namespace kivui

#endif // KIVUI_INFORMATIONDLG_H
