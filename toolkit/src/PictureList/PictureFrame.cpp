#include "PictureList/PictureFrame.h"

#include "ui_PictureFrame.h"

#include "Core/FitSize_p.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kivui {
namespace {

const char kRowText[] = "_lumora_rowText";
// The least width of the text column beside the picture: the rows' least
// width in the form.
constexpr int kLeastTextWidth = 80;
// The picture of a frame that has been given one.
const QSize kPictureSize(110, 95);

// The height a layout gives a row: one line of its font within its limits.
// Its size hint would measure whatever text it holds now, whole or cut,
// which made a frame filled before showing differ from one filled after.
int laidOutHeight(const QLabel* label)
{
    const QMargins margins = label->contentsMargins();
    const int line = label->fontMetrics().height() + margins.top() + margins.bottom() + 2 * label->margin();
    return qBound(label->minimumHeight(), line, label->maximumHeight());
}

// The width `label` needs to show `text` on one line.
int textNeed(const QLabel* label, const QString& text)
{
    const QMargins margins = label->contentsMargins();
    return label->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * label->margin();
}

// A key/value row takes the width of the text column and shows its text
// cut with "…" where the column is narrower; the whole text is its tool tip.
void showRowText(QLabel* label)
{
    const QString text = label->property(kRowText).toString();
    // A label not laid out yet has no width of its own: it is elided when shown.
    if (!label->isVisible()) {
        label->setText(text);
        return;
    }
    const int width = label->contentsRect().width() - 2 * label->margin();
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width));
}

class RowElider : public QObject
{
public:
    using QObject::QObject;

    static void setRowText(QLabel* label, const QString& text)
    {
        label->setProperty(kRowText, text);
        label->setToolTip(text);
        showRowText(label);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            showRowText(static_cast<QLabel*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

PictureFrame::Arrangement PictureFrame::Arrange(
    const QSize& frame, const QSize& picture, int gap, int leastText, int textHeight)
{
    Arrangement arrangement;
    if (picture.isEmpty())
        return arrangement;
    const auto scaled = [&picture](double scale) {
        scale = std::min(1.0, scale);
        return QSize(qMax(1, int(picture.width() * scale)), qMax(1, int(picture.height() * scale)));
    };
    const int besideWidth = frame.width() - gap - leastText;
    if (2 * besideWidth >= picture.width()) {
        arrangement.picture = scaled(
            std::min(double(besideWidth) / picture.width(), double(qMax(1, frame.height())) / picture.height()));
        return arrangement;
    }
    arrangement.textBeside = false;
    const int aboveHeight = qMax((picture.height() + 1) / 2, frame.height() - gap - textHeight);
    arrangement.picture
        = scaled(std::min(double(qMax(1, frame.width())) / picture.width(), double(aboveHeight) / picture.height()));
    return arrangement;
}

PictureFrame::PictureFrame(QWidget* parent)
    : PicBaseLabel(parent)
    , m_pUi(std::make_unique<Ui::PictureFrame>())
{
    m_pUi->setupUi(this);
    m_pictureSize = m_pUi->m_pPicLabel->minimumSize();
    m_titleHeight = m_pUi->m_pTitleLabel->minimumHeight();
    // The form's 27 pixels, or as high as a larger font's line needs.
    FitFixedSize(m_pUi->m_pLabelFirstRow, -1, m_pUi->m_pLabelFirstRow->maximumHeight());
    m_pUi->m_pLabelFirstRow->hide();
    m_pRowElider = new RowElider(this);
    m_pUi->m_pLabelFirstRow->installEventFilter(m_pRowElider);
    // The title gives way as the rows do, cut with "…": wanting its whole
    // width, it would squeeze the picture's column under the texts.
    m_pUi->m_pTitleLabel->setSizePolicy(QSizePolicy::Ignored, m_pUi->m_pTitleLabel->sizePolicy().verticalPolicy());
    m_pUi->m_pTitleLabel->installEventFilter(m_pRowElider);
    // The form's gap between the picture and its texts; the inner grid
    // would otherwise take the style's, which may be none.
    m_pUi->m_pGridLayout->setHorizontalSpacing(m_pUi->gridLayout_2->horizontalSpacing());
    m_pBesideColumn = new QVBoxLayout;
    m_pBesideColumn->setContentsMargins(0, 0, 0, 0);
    m_pBesideColumn->setSpacing(qMax(0, m_pUi->m_pGridLayout->verticalSpacing()));
    placeItems(true, m_firstUnder);
    connect(m_pUi->m_pCheckBox, &QCheckBox::stateChanged, this, &PictureFrame::OnCheckBoxStateChanged);
}

PictureFrame::~PictureFrame() = default;

void PictureFrame::PutPicture(unsigned int uLsh, QString strPath)
{
    m_pictureSize = kPictureSize;
    arrange(isVisible());
    m_pUi->m_pPicLabel->PutPicture(uLsh, strPath);
    PicBaseLabel::PutPicture(uLsh, strPath);
}

void PictureFrame::SetAnimationState(int iState)
{
    m_pUi->m_pPicLabel->SetAnimationState(iState);
}

void PictureFrame::SetPicTitle(const QString& strTitle)
{
    RowElider::setRowText(m_pUi->m_pTitleLabel, strTitle);
    arrange(isVisible());
}

void PictureFrame::AddRowTexts(const QStringList& keys, const QStringList& values)
{
    for (int i = 0; i < keys.size(); ++i) {
        const QString text = keys.at(i) + QLatin1Char(' ') + values.value(i);
        if (i == 0) {
            RowElider::setRowText(m_pUi->m_pLabelFirstRow, text);
            m_pUi->m_pLabelFirstRow->show();
            continue;
        }
        auto* row = new QLabel(this);
        row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->installEventFilter(m_pRowElider);
        RowElider::setRowText(row, text);
        m_rows.append(row);
    }
    m_pUi->m_pGridLayout->setContentsMargins(0, 0, 0, 0);
    placeItems(m_bTextBeside, m_firstUnder);
    arrange(isVisible());
}

QList<QLabel*> PictureFrame::texts() const
{
    QList<QLabel*> labels { m_pUi->m_pTitleLabel };
    if (!m_pUi->m_pLabelFirstRow->property(kRowText).isNull())
        labels.append(m_pUi->m_pLabelFirstRow);
    return labels + m_rows;
}

void PictureFrame::placeItems(bool textBeside, int firstUnder)
{
    // Beside the picture the texts stand in a column packed at the top, as
    // high as the picture at least; texts under the picture (all of them
    // where it stands above them) span the frame's width, one after the
    // other, and the form's spacer takes the free height below the last.
    QGridLayout* grid = m_pUi->m_pGridLayout;
    const QList<QLabel*> labels = QList<QLabel*> { m_pUi->m_pTitleLabel, m_pUi->m_pLabelFirstRow } + m_rows;
    // The first-row label counts among the texts only once it has one.
    const QList<QLabel*> shown = texts();
    const QLabel* firstUnderLabel = textBeside && firstUnder < shown.size() ? shown.at(firstUnder) : nullptr;
    grid->removeWidget(m_pUi->m_pPicLabel);
    for (QLabel* label : labels) {
        grid->removeWidget(label);
        m_pBesideColumn->removeWidget(label);
    }
    grid->removeItem(m_pBesideColumn);
    m_pBesideColumn->setParent(nullptr);
    grid->removeItem(m_pUi->verticalSpacer);
    while (QLayoutItem* item = m_pBesideColumn->takeAt(0))
        delete item;
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowStretch(row, 0);

    int row = textBeside ? 1 : 2;
    bool under = !textBeside;
    for (QLabel* label : labels) {
        under = under || label == firstUnderLabel;
        if (under)
            grid->addWidget(label, row++, 0, 1, 3);
        else
            m_pBesideColumn->addWidget(label);
        // Beside the picture the rows keep the text column's least width;
        // under it they take the frame's width, however narrow, and elide.
        if (label != m_pUi->m_pTitleLabel && label != m_pUi->m_pLabelFirstRow)
            label->setMinimumWidth(under ? 0 : kLeastTextWidth);
    }
    m_pBesideColumn->addStretch();
    grid->addItem(m_pUi->verticalSpacer, row, 0, 1, 3);
    grid->setRowStretch(row, 1);
    if (textBeside) {
        grid->addWidget(m_pUi->m_pPicLabel, 0, 0, Qt::AlignTop);
        grid->addLayout(m_pBesideColumn, 0, 1, 1, 2);
    } else {
        grid->addWidget(m_pUi->m_pPicLabel, 0, 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);
        grid->addLayout(m_pBesideColumn, 1, 0, 1, 3);
    }
    // A title under the picture takes one line, not the form's two.
    m_pUi->m_pTitleLabel->setMinimumHeight(textBeside ? m_titleHeight : 0);
}

int PictureFrame::firstTextUnder(const QSize& picture) const
{
    const QList<QLabel*> labels = texts();
    const int beside = width() - picture.width() - qMax(0, m_pUi->m_pGridLayout->horizontalSpacing());
    // The title stays beside its picture, cut where it must be. A row goes
    // under only where every text still finds room: cutting a row is better
    // than hiding the next.
    for (int i = 1; i < labels.size(); ++i) {
        if (textNeed(labels.at(i), labels.at(i)->property(kRowText).toString()) > beside)
            return textsEnd(i, picture.height()) <= height() ? i : labels.size();
    }
    return labels.size();
}

int PictureFrame::textsEnd(int firstUnder, int pictureHeight) const
{
    const int spacing = qMax(0, m_pUi->m_pGridLayout->verticalSpacing());
    const QList<QLabel*> labels = texts();
    int used = 0;
    for (int i = 0; i < labels.size(); ++i) {
        if (i == firstUnder)
            used = qMax(used, pictureHeight);
        used += (used > 0 ? spacing : 0) + laidOutHeight(labels.at(i));
    }
    return used;
}

bool PictureFrame::showTextsWithin(int height, int firstUnder, int pictureHeight)
{
    const int spacing = qMax(0, m_pUi->m_pGridLayout->verticalSpacing());
    int used = 0;
    bool all = true;
    const QList<QLabel*> labels = texts();
    for (int i = 0; i < labels.size(); ++i) {
        QLabel* label = labels.at(i);
        // The first text under the picture starts below it.
        if (i == firstUnder)
            used = qMax(used, pictureHeight);
        const int needed = (used > 0 ? spacing : 0) + laidOutHeight(label);
        const bool fits = all && used + needed <= height;
        // Hidden explicitly: a row made after the frame showed would be
        // shown by the layout that takes it.
        if (!fits)
            label->hide();
        else if (label->isHidden())
            label->show();
        all = fits;
        if (fits)
            used += needed;
    }
    return all;
}

void PictureFrame::arrange(bool sized)
{
    const QList<QLabel*> labels = texts();
    const int spacing = qMax(0, m_pUi->m_pGridLayout->verticalSpacing());
    int textHeight = 0;
    for (QLabel* label : labels)
        textHeight += laidOutHeight(label) + spacing;
    const int gap = qMax(0, m_pUi->m_pGridLayout->horizontalSpacing());
    const Arrangement arrangement = Arrange(size(), m_pictureSize, gap, kLeastTextWidth, textHeight);
    // Only a frame at its own size knows the room beside and under its picture.
    const int firstUnder = sized && arrangement.textBeside ? firstTextUnder(arrangement.picture) : labels.size();
    if (arrangement.textBeside != m_bTextBeside || firstUnder != m_firstUnder) {
        m_bTextBeside = arrangement.textBeside;
        m_firstUnder = firstUnder;
        placeItems(m_bTextBeside, m_firstUnder);
    }
    if (m_pUi->m_pPicLabel->size() != arrangement.picture || m_pUi->m_pPicLabel->minimumSize() != arrangement.picture)
        m_pUi->m_pPicLabel->setFixedSize(arrangement.picture);

    // A frame not shown yet has no final size: its texts wait for it.
    const int textRoom = m_bTextBeside ? height() : height() - arrangement.picture.height() - spacing;
    const bool whole = showTextsWithin(
        sized ? textRoom : QWIDGETSIZE_MAX, m_bTextBeside ? m_firstUnder : labels.size(), arrangement.picture.height());
    QStringList all;
    for (QLabel* label : labels)
        all << label->property(kRowText).toString();
    m_pUi->m_pPicLabel->setToolTip(whole ? QString() : all.join(QLatin1Char('\n')));
}

void PictureFrame::resizeEvent(QResizeEvent* event)
{
    PicBaseLabel::resizeEvent(event);
    arrange(true);
}

void PictureFrame::showEvent(QShowEvent* event)
{
    PicBaseLabel::showEvent(event);
    arrange(true);
}

void PictureFrame::changeEvent(QEvent* event)
{
    PicBaseLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        arrange(isVisible());
}

void PictureFrame::OnCheckBoxStateChanged(int iState)
{
    const bool selected = iState == Qt::Checked;
    SetSelected(selected);
    emit SignalFrameSelected(selected);
}

void PictureFrame::OnPicLabelClicked()
{
    if (IsSelected())
        return;
    SetSelected(true);
    m_pUi->m_pPicLabel->update();
    emit SignalFrameSelected(true);
}

} // namespace kivui
