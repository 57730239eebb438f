/*
 * Runs the process-wide bottom-right notice. The static ShowInformationAtScreenRightBottom creates
 * the one instance on first use, keeps it in a guarded pointer and deletes it at application exit.
 * It moves the notice into the caller's window, appends the message as a page, then sizes and
 * places the notice on screen. Three parallel lists hold each page's text and its link and
 * check-box flags as "1"/"0" strings, each indexed by page number minus one. Each added page
 * restarts a single-shot timer through a queued signal. On timeout the notice restarts the timer
 * while the mouse is over it; otherwise it clears its pages and hides.
 */
#include "Notice/InformationDlg.h"

#include "Core/GUIToolkEvent.h"
#include "Core/LumoraLogging_p.h"
#include "Core/ScreenGeometry_p.h"
#include "Dialogs/WarningDlg.h"
#include "ui_InformationDlg.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtMath>

namespace kivui {
namespace {

const int NoticeWidth = 200;
const int NoticeHeight = 150;
const QString FlagOn = QStringLiteral("1");
const QString FlagOff = QStringLiteral("0");

// Becomes null on its own if the notice is deleted, for example with its parent window, and the
// next call then makes a new one.
QPointer<InformationDlg>& sharedNotice()
{
    static QPointer<InformationDlg> notice;
    return notice;
}

// Read each time the timer starts, so a change applies from the next message on.
int& hideInterval()
{
    static int interval = 3000;
    return interval;
}

// A notice without a parent window is deleted with the application.
void deleteSharedNotice()
{
    // data() may be null here, and deleting null does nothing.
    delete sharedNotice().data();
}

QString flag(bool on)
{
    return on ? FlagOn : FlagOff;
}

} // namespace

bool InformationDlg::m_bInfoDlgShow = false;

InformationDlg::InformationDlg(QWidget* parent)
    : QFrame(parent, GetWindowFlags())
    , m_pUi(std::make_unique<Ui::UiSnapshotInfoWnd>())
    , m_pHideTimer(new QTimer(this))
{
    m_pUi->setupUi(this);
    // The messages' page is dark, as the toolkit's sheet draws it: its folder
    // links are white, so without the sheet too the page needs that ground.
    QPalette page = m_pUi->m_pLabelPath->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        page.setColor(group, QPalette::Base, QColor(15, 15, 15));
        page.setColor(group, QPalette::Text, Qt::white);
    }
    m_pUi->m_pLabelPath->setPalette(page);
    // The picture, the page bar and the check box start hidden; addMessage shows the last two when
    // a page needs them.
    m_pUi->m_pLabelPic->hide();
    m_pUi->widget->hide();
    m_pUi->m_pChkPSWTipHide->hide();
    // There is no second page yet, so leafing is off.
    for (QPushButton* button : { m_pUi->pHomePageBtn, m_pUi->pPreviousBtn, m_pUi->pNextBtn, m_pUi->pLastPageBtn })
        button->setEnabled(false);

    m_pHideTimer->setSingleShot(true);
    // The time left is exact, so "the same message does not prolong the
    // notice" holds to the millisecond.
    m_pHideTimer->setTimerType(Qt::PreciseTimer);
    // A timeout runs OnClose, which may restart the timer instead of hiding.
    connect(m_pHideTimer, &QTimer::timeout, this, &InformationDlg::OnClose);
    // Queued: the timer starts once control is back in the event loop.
    connect(this, &InformationDlg::SignalReStartTime, this, &InformationDlg::OnReStartTime, Qt::QueuedConnection);
    // This is the starting size; fitToMessages may make the notice taller but never wider.
    setFixedSize(NoticeWidth, NoticeHeight);

    connect(m_pUi->pHomePageBtn, &QPushButton::clicked, this, &InformationDlg::OnHomePageClicked);
    connect(m_pUi->pPreviousBtn, &QPushButton::clicked, this, &InformationDlg::OnPreviousBtnClicked);
    connect(m_pUi->pNextBtn, &QPushButton::clicked, this, &InformationDlg::OnNextBtnClicked);
    connect(m_pUi->pLastPageBtn, &QPushButton::clicked, this, &InformationDlg::OnLastPageBtnClicked);
    connect(this, &InformationDlg::SignalPageChanged, this, &InformationDlg::OnCurrentPageChanged);
    connect(m_pUi->m_pChkPSWTipHide, &QCheckBox::stateChanged, this, &InformationDlg::OnPSWTipHideChkClicked);
    connect(m_pUi->m_pLabelPath, &QTextBrowser::anchorClicked, this, &InformationDlg::OnAnchorClicked);
}

InformationDlg::~InformationDlg() = default;

void InformationDlg::ShowInformationAtScreenRightBottom(
    const QString& text, QWidget* widget, bool openFolderLink, bool showCheckBox, bool jumpToPage)
{
    QWidget* parent = GetParent(widget);
    QPointer<InformationDlg>& notice = sharedNotice();
    if (notice) {
        // Re-parenting hides a widget; skip it when nothing changes.
        if (notice->parentWidget() != parent)
            notice->setParent(parent, GetWindowFlags());
    } else {
        // Runs only when the first notice is created, since the static's initializer runs once.
        // The comma expression registers the routine and yields true.
        static const bool cleanupRegistered = (qAddPostRoutine(deleteSharedNotice), true);
        Q_UNUSED(cleanupRegistered)
        notice = new InformationDlg(parent);
    }

    notice->show();
    notice->addMessage(text, openFolderLink, showCheckBox, jumpToPage);
    // The available area of the widget's screen, or of the primary screen without one.
    const QRect area = ScreenAvailableArea(widget);
    // With an invalid area, the notice keeps its size and position.
    if (area.isValid()) {
        notice->fitToMessages(area);
        notice->move(ScreenRightBottomPosition(area, notice->size()));
    }
}

void InformationDlg::fitToMessages(const QRect& area)
{
    // Tall enough for the longest page, so that leafing does not resize
    // the notice, and never taller than half the screen: beyond that the
    // text scrolls.
    layout()->activate();
    QTextBrowser* browser = m_pUi->m_pLabelPath;
    // A scratch document with the browser's font, margin and text options, so measured heights
    // match the browser's own layout.
    QTextDocument document;
    document.setDefaultFont(browser->font());
    document.setDocumentMargin(browser->document()->documentMargin());
    document.setDefaultTextOption(browser->document()->defaultTextOption());
    // Measured beside a scroll bar: a notice that shows one at first still
    // holds its text once the text has room.
    document.setTextWidth(
        browser->width() - 2 * browser->frameWidth() - browser->verticalScrollBar()->sizeHint().width());
    int needed = 0;
    for (const QString& message : qAsConst(m_messages)) {
        document.setPlainText(message);
        // The height of the tallest page, including the browser frame above and below.
        needed = qMax(needed, qCeil(document.size().height()) + 2 * browser->frameWidth());
    }
    // Example: a 150-pixel notice with a 100-pixel browser and a needed height of 300 gives 350.
    // On a 1040-pixel area the cap is 520, so 350 holds; on a 200-pixel area the cap is 150.
    const int height
        = qBound(NoticeHeight, this->height() - browser->height() + needed, qMax(NoticeHeight, area.height() / 2));
    setFixedSize(NoticeWidth, height);
}

void InformationDlg::HideInformation()
{
    if (InformationDlg* notice = sharedNotice())
        notice->hide();
}

QPoint InformationDlg::ScreenRightBottomPosition(const QRect& availableArea, const QSize& size)
{
    // Example: area (0,0) 1920 x 1040 has right 1919 and bottom 1039, so a 200 x 150 notice goes
    // to (1719, 889).
    return QPoint(availableArea.right() - size.width(), availableArea.bottom() - size.height());
}

void InformationDlg::SetHideInterval(int msec)
{
    // Negative values become 0, so the timer fires as soon as the event loop reaches it.
    hideInterval() = qMax(0, msec);
}

int InformationDlg::HideInterval()
{
    return hideInterval();
}

void InformationDlg::addMessage(const QString& text, bool openFolderLink, bool showCheckBox, bool jumpToPage)
{
    if (m_messages.isEmpty()) {
        // The first page keeps the page bar hidden and sets no counter, since there is nothing to
        // leaf through.
        SetPageChangeVisible(false);
        m_messages.append(text);
        m_nPageTotal = 1;
        m_nCurrentPage = 1;
        SetTextLabelOpenExternalLinks(openFolderLink);
        SetText(text);
        SetChkPSWTipShow(showCheckBox);
        showCheckBoxOfPage(0);
        m_bInfoDlgShow = true;
    } else {
        // Compares only with the last page, so the sequence A, B, A adds three pages.
        if (text == m_messages.last() && flag(openFolderLink) == m_linkFlags.value(m_messages.size() - 1))
            return;
        SetPageChangeVisible(true);
        // Flags are appended alongside the text, so all three lists keep one entry per page.
        SetTextLabelOpenExternalLinks(openFolderLink);
        SetChkPSWTipShow(showCheckBox);
        m_messages.append(text);
        // The new page comes after the page on display, so Next and Last turn on. Home and
        // Previous depend only on the current page.
        const bool onFirstPage = m_nCurrentPage <= 1;
        m_pUi->pHomePageBtn->setEnabled(!onFirstPage);
        m_pUi->pPreviousBtn->setEnabled(!onFirstPage);
        m_pUi->pNextBtn->setEnabled(true);
        m_pUi->pLastPageBtn->setEnabled(true);
        // The check box follows the page on display, which is the new page only after a jump.
        showCheckBoxOfPage(m_nCurrentPage - 1);
        ++m_nPageTotal;
        updatePageCounter();
        // The signal is connected directly, so the new page is on display before this returns.
        if (jumpToPage) {
            m_nCurrentPage = m_nPageTotal;
            emit SignalPageChanged();
        }
    }
    // Reached for the first page too; only the duplicate return skips it.
    ReStartTime();
}

void InformationDlg::SetTextLabelOpenExternalLinks(bool open)
{
    m_linkFlags.append(flag(open));
}

void InformationDlg::SetChkPSWTipShow(bool show)
{
    m_checkFlags.append(flag(show));
}

void InformationDlg::SetText(const QString& text)
{
    // If the text is not on the page on display, the first page with this text decides. A text
    // found on no page gives index -1 and a plain display.
    int index = m_nCurrentPage - 1;
    if (m_messages.value(index) != text)
        index = m_messages.indexOf(text);
    showMessage(text, isLinkPage(index));
}

void InformationDlg::showMessage(const QString& text, bool asLink)
{
    QTextBrowser* browser = m_pUi->m_pLabelPath;
    browser->setMaximumHeight(QWIDGETSIZE_MAX);
    browser->clear();
    // Reset so the character format of an earlier link page does not carry into the new text.
    browser->setCurrentCharFormat(QTextCharFormat());
    if (!asLink) {
        browser->setPlainText(text);
        return;
    }
    browser->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Example: "D:/shots/a.png" links to "D:/shots". A text without "/" gives an empty folder,
    // which OnAnchorClicked does not open.
    const QString folder = text.left(qMax(0, text.lastIndexOf(QLatin1Char('/'))));
    const QString href = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    // The link and the text are both HTML-escaped, so markup inside a message shows as plain text.
    browser->setHtml(QStringLiteral("<a href=\"%1\" style='background-color:transparent;border:none;color: rgb(255, "
                                    "255, 255);'>%2</a>")
                         .arg(href.toHtmlEscaped(), text.toHtmlEscaped()));
}

bool InformationDlg::isLinkPage(int index) const
{
    // value() gives an empty string for an index outside the list, so a missing page counts as no
    // link.
    return m_linkFlags.value(index) == FlagOn;
}

bool InformationDlg::isCheckPage(int index) const
{
    return m_checkFlags.value(index) == FlagOn;
}

void InformationDlg::showCheckBoxOfPage(int index)
{
    m_pUi->m_pChkPSWTipHide->setVisible(isCheckPage(index));
}

void InformationDlg::SetPixLabelVisible(bool visible)
{
    m_pUi->m_pLabelPic->setVisible(visible);
}

void InformationDlg::SetPageChangeVisible(bool visible)
{
    m_pUi->widget->setVisible(visible);
}

void InformationDlg::ReStartTime()
{
    emit SignalReStartTime();
}

void InformationDlg::OnReStartTime()
{
    // start() on a running timer starts it over with the current interval.
    m_pHideTimer->start(hideInterval());
}

void InformationDlg::OnClose()
{
    // While the cursor is inside the notice, it stays up and the full interval starts again.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        m_bInfoDlgShow = true;
        emit SignalReStartTime();
        return;
    }
    m_bInfoDlgShow = false;
    // Everything is reset, so the next message starts again at page 1 of 1.
    m_messages.clear();
    m_linkFlags.clear();
    m_checkFlags.clear();
    m_nPageTotal = 0;
    m_nCurrentPage = 0;
    for (QPushButton* button : { m_pUi->pHomePageBtn, m_pUi->pPreviousBtn, m_pUi->pNextBtn, m_pUi->pLastPageBtn })
        button->setEnabled(false);
    m_pHideTimer->stop();
    hide();
}

void InformationDlg::OnAnchorClicked(const QUrl& url)
{
    // Only a folder on this machine opens; the link is built from the
    // message, which may come from anywhere.
    const QString folder = url.isLocalFile() ? url.toLocalFile() : QString();
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isAbsolute() || !info.isDir()) {
        qCWarning(lcWidgets) << "not an existing folder:" << url.toString();
        return;
    }
    // Opened by its absolute path with the desktop's default handler for folders.
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void InformationDlg::setPage(int page)
{
    // Clamped to 1 through the total, and at least 1. Previous on page 1 stays on 1, and the
    // signal fires either way.
    m_nCurrentPage = qBound(1, page, qMax(1, m_nPageTotal));
    emit SignalPageChanged();
}

void InformationDlg::OnHomePageClicked()
{
    setPage(1);
}

void InformationDlg::OnPreviousBtnClicked()
{
    setPage(m_nCurrentPage - 1);
}

void InformationDlg::OnNextBtnClicked()
{
    setPage(m_nCurrentPage + 1);
}

void InformationDlg::OnLastPageBtnClicked()
{
    setPage(m_nPageTotal);
}

void InformationDlg::updatePageCounter()
{
    // Example: "2/5" on the second of five pages.
    m_pUi->m_pLabelPage->setText(QStringLiteral("%1/%2").arg(m_nCurrentPage).arg(m_nPageTotal));
}

void InformationDlg::OnCurrentPageChanged()
{
    const bool first = m_nCurrentPage == 1;
    const bool last = m_nCurrentPage == m_nPageTotal;
    m_pUi->pHomePageBtn->setEnabled(!first);
    m_pUi->pPreviousBtn->setEnabled(!first);
    m_pUi->pNextBtn->setEnabled(!last);
    m_pUi->pLastPageBtn->setEnabled(!last);
    updatePageCounter();

    // The range check covers page 0, the state after OnClose, and any index past the last page.
    const int index = m_nCurrentPage - 1;
    if (index >= 0 && index < m_messages.size()) {
        showMessage(m_messages.at(index), isLinkPage(index));
        showCheckBoxOfPage(index);
    }
}

void InformationDlg::OnPSWTipHideChkClicked()
{
    const auto type = m_pUi->m_pChkPSWTipHide->isChecked() ? GUIToolkEvent::NoticeCheckChecked
                                                           : GUIToolkEvent::NoticeCheckUnchecked;
    // Posted rather than sent, so the application handles it later in the event loop. Qt deletes
    // the event after delivery.
    QCoreApplication::postEvent(QCoreApplication::instance(), new GUIToolkEvent(type));
}

} // namespace kivui
