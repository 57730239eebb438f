/*
 * Builds and runs the layout chooser pop-up. The constructor creates twenty layout buttons, paired
 * by index with kLayoutButtons, plus an editor button and one button per user-defined type; it
 * places the layout buttons by kGridPlaces and the others in rows of their own. Counts, names and
 * the user-defined types held are asked of the manager on each refresh. LayoutCustomLayoutBtn
 * picks the shown user-defined buttons, and wrapCustomRows spreads them over rows that fit the
 * screen. keepOnScreen rewraps and moves the pop-up on showing and on layout requests, and
 * OnBtnClicked maps a button back to its split type.
 */
#include "WidgetLayout/SelectCutNum.h"

#include "Core/FitSize_p.h"
#include "Core/RowWrap_p.h"
#include "Core/ScreenGeometry_p.h"
#include "Core/ToolkitGlobals.h"
#include "WidgetLayout/ChooserGeometry_p.h"
#include "WidgetLayout/WidgetLayoutMgr.h"

#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivui {
namespace {

// Pairs a split type with the file name of its picture. kLayoutButtons lists these pairs in button
// order, the same order as m_listBtns.
struct ButtonPicture
{
    int type;
    const char* picture;
};

// The standard and wide-screen buttons in button order.
const ButtonPicture kLayoutButtons[] = {
    { 1, "Cut_1_1.png" },
    { 2, "Cut_2_4.png" },
    { 3, "Cut_3_6.png" },
    { 4, "Cut_3_9.png" },
    { 5, "Cut_4_8.png" },
    { 7, "Cut_4_13.png" },
    { 8, "Cut_4_16.png" },
    { 15, "Cut_5_25.png" },
    { 16, "Cut_7_32.png" },
    { 18, "Cut_6_36.png" },
    { 17, "Cut_8_64.png" },
    { 100, "Cut_3_4_4.png" },
    { 101, "Cut_3_4_6.png" },
    { 102, "Cut_3_4_9.png" },
    { 103, "Cut_3_4_12.png" },
    { 104, "Cut_6_8_7.png" },
    { 105, "Cut_6_8_16.png" },
    { 106, "Cut_6_8_24.png" },
    { 107, "Cut_6_8_36.png" },
    { 108, "Cut_6_8_48.png" },
};

const char kUserDefinedPicture[] = "UserDefined.png";
const char kEditPicture[] = "UserEdit.png";

struct GridPlace
{
    int type;
    int row;
    int column;
};

// Grid row and column of each layout button, found by type. Rows 1 and 2 lie under the standard
// heading in row 0, and rows 4 and 5 under the wide-screen heading in row 3, so this order need
// not follow kLayoutButtons.
const GridPlace kGridPlaces[] = {
    { 1, 1, 0 },
    { 2, 1, 1 },
    { 3, 1, 2 },
    { 5, 1, 3 },
    { 4, 1, 4 },
    { 7, 1, 5 },
    { 8, 2, 0 },
    { 15, 2, 1 },
    { 16, 2, 2 },
    { 18, 2, 3 },
    { 17, 2, 4 },
    { 100, 4, 0 },
    { 101, 4, 1 },
    { 104, 4, 2 },
    { 102, 4, 3 },
    { 103, 4, 4 },
    { 105, 4, 5 },
    { 106, 5, 0 },
    { 107, 5, 1 },
    { 108, 5, 2 },
};

constexpr int kColumns = 6;
// A column after the buttons, holding only a spacer, takes whatever room the
// pop-up has beyond them, so the button columns stay as wide as their buttons.
constexpr int kSpareColumn = kColumns;
constexpr int kCustomHeadingRow = 6;
constexpr int kCustomRow = 7;
const QSize kIconSize(21, 19);
constexpr int kHeadingHeight = 30;
// The editor and user-defined buttons: at least this, grown to their texts.
const QSize kCustomButtonSize(40, 37);

} // namespace

SelectCutNum::SelectCutNum(WidgetLayoutMgr* manager, QWidget* parent)
    : QFrame(parent)
    , m_pLayoutMgr(manager)
    , m_pStanderdLabel(new QLabel(tr("Standard Screen Layout:"), this))
    , m_pWideLabel(nullptr)
    , m_pCustomLabel(nullptr)
    , m_pBtnEditCustom(nullptr)
    , m_pGridLayout(nullptr)
    , m_pCustomRows(nullptr)
{
    m_pStanderdLabel->setObjectName(QStringLiteral("m_pStanderdLabel"));
    QList<QToolButton*> layoutButtons;
    // Eleven standard buttons match the first eleven entries of kLayoutButtons, and the nine of
    // the next loop match the rest; the pairing by index below relies on these twenty.
    for (int i = 0; i < 11; ++i)
        layoutButtons.append(makeButton());
    m_pWideLabel = new QLabel(tr("Wide Screen Layout:"), this);
    m_pWideLabel->setObjectName(QStringLiteral("m_pWideLabel"));
    for (int i = 11; i < 20; ++i)
        layoutButtons.append(makeButton());
    m_pCustomLabel = new QLabel(tr("Custom Screen Layout") + QLatin1Char(':'), this);
    m_pCustomLabel->setObjectName(QStringLiteral("m_pCustomLabel"));
    m_pBtnEditCustom = makeButton();
    // One button per user-defined type; the loop steps through the consecutive values UserDefined1
    // to UserDefined5.
    for (int type = struSplitTypeData::UserDefined1; type <= struSplitTypeData::UserDefined5; ++type)
        m_mapCustomBtns.insert(struSplitTypeData::SplitType(type), makeButton());
    m_pGridLayout = new QGridLayout(this);
    // This layout has no parent until LayoutBtn adds it to the grid, which then owns it.
    m_pCustomRows = new QVBoxLayout;
    m_pCustomRows->setContentsMargins(0, 0, 0, 0);
    m_pCustomRows->setSpacing(0);

    for (int i = 0; i < layoutButtons.size(); ++i) {
        // Index i pairs a button with kLayoutButtons[i], both in the map and in m_listBtns.
        m_mapBtnSplitType.insert(layoutButtons.at(i), kLayoutButtons[i].type);
        m_listBtns.append(layoutButtons.at(i));
    }
    // As a Qt::Popup window, the chooser receives mouse presses outside itself, which event() uses
    // to hide it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    // Sizes are fitted before the grid is laid out, and showLayoutName reads the width of the
    // first layout button.
    SetBtnIcon();
    LayoutBtn();

    for (QToolButton* button : qAsConst(m_listBtns))
        connect(button, &QToolButton::clicked, this, &SelectCutNum::OnBtnClicked);
    for (QToolButton* button : qAsConst(m_mapCustomBtns))
        connect(button, &QToolButton::clicked, this, &SelectCutNum::OnBtnClicked);
    // The editor button is in neither map, so it bypasses OnBtnClicked and raises its own signal.
    connect(m_pBtnEditCustom, &QToolButton::clicked, this, &SelectCutNum::SignalClickedEditCustomBtn);
}

SelectCutNum::~SelectCutNum()
{
    // Only the maps are emptied; the buttons are children of the frame and are deleted with it.
    m_mapBtnSplitType.clear();
    m_listBtns.clear();
    m_mapCustomBtns.clear();
}

QToolButton* SelectCutNum::makeButton()
{
    return new QToolButton(this);
}

QIcon SelectCutNum::ButtonIcon(const QString& fileName)
{
    // The skin carries the pictures under the table's names.
    const QString candidates[] = {
        QStringLiteral(":/Tavrin/CutWnd/Images/Public/Component/CutWnd/") + fileName,
        GetTargetPath() + fileName,
    };
    // QFile::exists also checks ":/" resource paths, so the first existing candidate wins.
    for (const QString& path : candidates) {
        if (QFile::exists(path))
            return QIcon(path);
    }
    return QIcon();
}

QToolButton* SelectCutNum::Button(struSplitTypeData::SplitType type) const
{
    // A user-defined type finds its button directly. Any other type falls to a reverse lookup over
    // the layout buttons, which gives null for a type with no button.
    if (QToolButton* custom = m_mapCustomBtns.value(type, nullptr))
        return custom;
    return m_mapBtnSplitType.key(int(type), nullptr);
}

void SelectCutNum::SetBtnText()
{
    for (QToolButton* button : qAsConst(m_listBtns)) {
        const auto type = struSplitTypeData::SplitType(m_mapBtnSplitType.value(button));
        // Without a manager every count reads 0.
        button->setText(QString::number(m_pLayoutMgr ? m_pLayoutMgr->GetWndCountByType(type) : 0));
    }
    SetCustomLayoutBtnText();
}

void SelectCutNum::SetCustomLayoutBtnText()
{
    m_pBtnEditCustom->setText(tr("Edit"));
    for (auto it = m_mapCustomBtns.cbegin(); it != m_mapCustomBtns.cend(); ++it)
        showLayoutName(it.value(), m_pLayoutMgr ? m_pLayoutMgr->GetLayoutNameByType(it.key()) : QString());
}

void SelectCutNum::showLayoutName(QToolButton* button, const QString& name)
{
    // The button grows to the name under its picture, up to the width of the
    // standard rows and of a row on the screen; a longer name is elided
    // there and whole in the tool tip. Fitted again whenever the font or
    // style changes what the name needs.
    RefitOnChanges(
        button,
        [this, button, name] {
            button->setText(name);
            // The widest the button may be: six layout buttons side by side, or less where the
            // screen's row is narrower.
            const int widest = qMin(kColumns * m_listBtns.first()->width(), customRowWidth());
            const int overflow = NeededSize(button).width() - widest;
            if (overflow > 0) {
                const QFontMetrics metrics = button->fontMetrics();
                // The text loses exactly the overflow. With a limit of 240, a button needing 300
                // and a name advancing 280 pixels, the name is elided to 220.
                button->setText(metrics.elidedText(name, Qt::ElideRight, metrics.horizontalAdvance(name) - overflow));
            }
            // The tip is cleared when the name fits, so a tip left by an earlier, longer name does
            // not stay.
            button->setToolTip(overflow > 0 ? name : QString());
            const QSize needed = NeededSize(button);
            button->setFixedSize(
                qMax(kCustomButtonSize.width(), needed.width()), qMax(kCustomButtonSize.height(), needed.height()));
        },
        false);
}

void SelectCutNum::SetMaxWndNum(int maxWndNum, bool limitCustom)
{
    m_iMaxWndNum = maxWndNum;
    m_bLimitCustom = limitCustom;
    for (QToolButton* button : qAsConst(m_listBtns)) {
        const auto type = struSplitTypeData::SplitType(m_mapBtnSplitType.value(button));
        const int windows = m_pLayoutMgr ? m_pLayoutMgr->GetWndCountByType(type) : 0;
        // A layout stays shown while its window count is within the maximum: with a maximum of 16,
        // a layout of 25 windows is hidden.
        button->setVisible(m_iMaxWndNum >= windows);
    }
    // The user-defined buttons are shown or hidden there, against the same maximum.
    LayoutCustomLayoutBtn();
}

void SelectCutNum::GetSupportSplitType(QVector<struSplitTypeData::SplitType>& types)
{
    types.clear();
    // Every layout button counts, hidden or not, so twenty types always come before the five
    // user-defined ones.
    for (QToolButton* button : qAsConst(m_listBtns))
        types.append(struSplitTypeData::SplitType(m_mapBtnSplitType.value(button)));
    for (int type = struSplitTypeData::UserDefined1; type <= struSplitTypeData::UserDefined5; ++type)
        types.append(struSplitTypeData::SplitType(type));
}

bool SelectCutNum::IsMouseIn()
{
    // geometry() is compared with the global cursor position, so the two match only while the
    // chooser is a window.
    return geometry().contains(QCursor::pos());
}

void SelectCutNum::UpdatetCustomLayoutBtns()
{
    if (m_pLayoutMgr)
        m_pLayoutMgr->ReLoadCustomLayout(GetTargetPathFile(QStringLiteral("WidgetLayout/CustomWidgetLayout.xml")));
    SetCustomLayoutBtnText();
    LayoutCustomLayoutBtn();
}

void SelectCutNum::SetBtnIcon()
{
    // 30 pixels high, or as high as a larger font's line needs.
    FitFixedSize(m_pStanderdLabel, -1, kHeadingHeight);
    FitFixedSize(m_pWideLabel, -1, kHeadingHeight);
    for (int i = 0; i < m_listBtns.size(); ++i) {
        QToolButton* button = m_listBtns.at(i);
        // Index i of m_listBtns is index i of kLayoutButtons, as the constructor filled them.
        button->setIcon(ButtonIcon(QLatin1String(kLayoutButtons[i].picture)));
        button->setIconSize(kIconSize);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // 32 pixels hold the picture or the count under it, not both, in our fonts.
        FitFixedSize(button, 40, 32);
    }
    SetCustomLayoutBtnIcon();
}

void SelectCutNum::SetCustomLayoutBtnIcon()
{
    FitFixedSize(m_pCustomLabel, -1, kHeadingHeight);
    QList<QToolButton*> buttons = m_mapCustomBtns.values();
    // The editor button goes first and keeps a fixed size. User-defined buttons keep their present
    // text, which is empty before the first SetCustomLayoutBtnText.
    buttons.prepend(m_pBtnEditCustom);
    for (QToolButton* button : qAsConst(buttons)) {
        const bool edit = button == m_pBtnEditCustom;
        button->setIcon(ButtonIcon(QLatin1String(edit ? kEditPicture : kUserDefinedPicture)));
        button->setIconSize(kIconSize);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (edit)
            FitFixedSize(button, kCustomButtonSize.width(), kCustomButtonSize.height());
        else
            showLayoutName(button, button->text());
    }
}

void SelectCutNum::LayoutBtn()
{
    // Headings and the row of the editor and user-defined buttons reach into
    // the spare column: one wider than the layout buttons widens only it.
    m_pGridLayout->addWidget(m_pStanderdLabel, 0, 0, 1, kColumns + 1);
    m_pGridLayout->addWidget(m_pWideLabel, 3, 0, 1, kColumns + 1);
    for (const GridPlace& place : kGridPlaces)
        m_pGridLayout->addWidget(Button(struSplitTypeData::SplitType(place.type)), place.row, place.column);
    m_pGridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, kSpareColumn);
    m_pGridLayout->setColumnStretch(kSpareColumn, 1);
    // The user-defined rows sit in row 7 across all seven columns, and the grid takes ownership of
    // the layout.
    m_pGridLayout->addLayout(m_pCustomRows, kCustomRow, 0, 1, kColumns + 1);
    LayoutCustomLayoutBtn();
    m_pGridLayout->setContentsMargins(3, 3, 3, 3);
    m_pGridLayout->setHorizontalSpacing(0);
    m_pGridLayout->setVerticalSpacing(0);
}

void SelectCutNum::LayoutCustomLayoutBtn()
{
    QVector<struSplitTypeData::SplitType> held;
    if (m_pLayoutMgr)
        m_pLayoutMgr->GetCustomLayoutType(held);
    for (auto it = m_mapCustomBtns.cbegin(); it != m_mapCustomBtns.cend(); ++it) {
        // A user-defined layout is over the limit only while limiting is on and there is a manager
        // to count its windows.
        const bool over = m_bLimitCustom && m_pLayoutMgr && m_iMaxWndNum < m_pLayoutMgr->GetWndCountByType(it.key());
        // A type the manager does not hold keeps its button hidden; without a manager, all five
        // are hidden.
        const bool hidden = !held.contains(it.key()) || over;
        it.value()->setVisible(!hidden);
    }
    m_pGridLayout->addWidget(m_pCustomLabel, kCustomHeadingRow, 0, 1, kColumns + 1);
    // The editor button, then the shown ones in the manager's order, closed up.
    m_customButtons = { m_pBtnEditCustom };
    for (struSplitTypeData::SplitType type : qAsConst(held)) {
        QToolButton* button = m_mapCustomBtns.value(type);
        // isHidden() reflects the setVisible just made even before the chooser is shown, when
        // isVisible() would still be false.
        if (button && !button->isHidden())
            m_customButtons.append(button);
    }
    // Clearing the remembered row sizes makes wrapCustomRows rebuild even when the count per row
    // stays the same, since the buttons in those rows may differ.
    m_customRowSizes.clear();
    wrapCustomRows();
}

int SelectCutNum::customRowWidth() const
{
    const QMargins grid = m_pGridLayout->contentsMargins();
    // The chrome is the frame around the contents plus the grid margins: a one-pixel frame and
    // margins of 3 give 2 + 3 + 3 = 8.
    const int chrome = width() - contentsRect().width() + grid.left() + grid.right();
    return ChooserRowWidth(QRect(mapToGlobal(QPoint(0, 0)), size()), chrome, AvailableScreenAreas());
}

bool SelectCutNum::wrapCustomRows()
{
    // Side by side, the editor button and five long names pass the edge of a
    // small screen: the buttons wrap into as many rows as the screen asks.
    QList<int> widths;
    for (const QToolButton* button : qAsConst(m_customButtons))
        widths.append(button->minimumWidth());
    // sizes holds how many buttons each row takes, in order.
    const QList<int> sizes = WrapRows(widths, customRowWidth(), 0, 0);
    // With the same rows as before nothing is moved, and returning false spares keepOnScreen a
    // resize.
    if (sizes == m_customRowSizes)
        return false;
    m_customRowSizes = sizes;
    // Every user-defined button and the editor, shown or not, leaves whichever row holds it, so
    // that no hidden button stays behind in a row.
    for (QToolButton* button : m_mapCustomBtns.values() + QList<QToolButton*> { m_pBtnEditCustom }) {
        for (int r = 0; r < m_pCustomRows->count(); ++r)
            m_pCustomRows->itemAt(r)->layout()->removeWidget(button);
    }
    while (m_pCustomRows->count() > sizes.size())
        delete m_pCustomRows->takeAt(m_pCustomRows->count() - 1);
    while (m_pCustomRows->count() < sizes.size()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // A new row starts with only a stretch, and buttons inserted before it stay at the left.
        row->addStretch(1);
        m_pCustomRows->addLayout(row);
    }
    int next = 0;
    for (int r = 0; r < sizes.size(); ++r) {
        auto* row = static_cast<QHBoxLayout*>(m_pCustomRows->itemAt(r)->layout());
        for (int i = 0; i < sizes.at(r); ++i)
            row->insertWidget(i, m_customButtons.at(next++));
    }
    return true;
}

void SelectCutNum::keepOnScreen()
{
    // Wrapped anew, the chooser takes the size of its rows; a client may
    // also open it near a screen's edge.
    if (wrapCustomRows()) {
        // The grid is activated before adjustSize so that the size follows the new rows.
        m_pGridLayout->activate();
        adjustSize();
    }
    // Only a top-level chooser is moved; one placed inside a parent stays where it is.
    if (!isWindow())
        return;
    const QRect inside = ChooserGeometry(geometry(), AvailableScreenAreas());
    // The chooser moves only when the fitted position differs from where it is.
    if (inside.topLeft() != geometry().topLeft())
        move(inside.topLeft());
}

void SelectCutNum::OnBtnClicked()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    if (m_mapBtnSplitType.contains(button)) {
        // A standard or wide-screen button sends the type stored for it.
        emit SignalClickedBtn(m_mapBtnSplitType.value(button));
        return;
    }
    // SplitNone marks a sender found in neither map.
    const struSplitTypeData::SplitType type = m_mapCustomBtns.key(button, struSplitTypeData::SplitNone);
    if (type != struSplitTypeData::SplitNone)
        emit SignalClickedBtn(int(type));
}

bool SelectCutNum::event(QEvent* event)
{
    // A name or font change resizes the buttons after showing.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        keepOnScreen();
    // Layout requests still pass on to QFrame::event. A request that keepOnScreen itself posts
    // rewraps only if the rows come out different.
    if (event->type() != QEvent::MouseButtonPress)
        return QFrame::event(event);
    const auto* press = static_cast<QMouseEvent*>(event);
    if (!geometry().contains(press->globalPos())) {
        // Qt::WA_NoMouseReplay keeps the press that closes the pop-up from being replayed to the
        // widget under it.
        setAttribute(Qt::WA_NoMouseReplay);
        hide();
    }
    // Every press is taken as handled, whether inside or outside.
    return true;
}

void SelectCutNum::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    // Only now is the screen the chooser opens on known.
    keepOnScreen();
}

} // namespace kivui
