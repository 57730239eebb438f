#include "PictureList/PictureFrame.h"

#include "ui_PictureFrame.h"

#include "Core/FitSize.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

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
    placeItems(true);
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
    placeItems(m_bTextBeside);
    arrange(isVisible());
}

QList<QLabel*> PictureFrame::texts() const
{
    QList<QLabel*> labels { m_pUi->m_pTitleLabel };
    if (!m_pUi->m_pLabelFirstRow->property(kRowText).isNull())
        labels.append(m_pUi->m_pLabelFirstRow);
    return labels + m_rows;
}

void PictureFrame::placeItems(bool textBeside)
{
    // The form's spacer shares the second row's cell and would stretch that
    // row over the free height, and the picture beside the first rows would
    // pull them apart to its height: the spacer goes below the last row and
    // the picture, at the top, spans it too, so the rows follow one another
    // under the title. Under the picture, the texts span the frame's width.
    QGridLayout* grid = m_pUi->m_pGridLayout;
    const QList<QLabel*> labels = QList<QLabel*> { m_pUi->m_pTitleLabel, m_pUi->m_pLabelFirstRow } + m_rows;
    grid->removeWidget(m_pUi->m_pPicLabel);
    for (QLabel* label : labels)
        grid->removeWidget(label);
    grid->removeItem(m_pUi->verticalSpacer);
    const int firstText = textBeside ? 0 : 1;
    const int column = textBeside ? 1 : 0;
    const int span = textBeside ? 2 : 3;
    int row = firstText;
    for (QLabel* label : labels)
        grid->addWidget(label, row++, column, 1, span);
    grid->addItem(m_pUi->verticalSpacer, row, column, 1, span);
    if (textBeside)
        grid->addWidget(m_pUi->m_pPicLabel, 0, 0, row + 1, 1, Qt::AlignTop);
    else
        grid->addWidget(m_pUi->m_pPicLabel, 0, 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    // A title under the picture takes one line, not the form's two.
    m_pUi->m_pTitleLabel->setMinimumHeight(textBeside ? m_titleHeight : 0);
    // Beside the picture the rows keep the text column's least width; under
    // it they take the frame's width, however narrow, and elide.
    for (QLabel* row : qAsConst(m_rows))
        row->setMinimumWidth(textBeside ? kLeastTextWidth : 0);
}

bool PictureFrame::showTextsWithin(int height)
{
    const int spacing = qMax(0, m_pUi->m_pGridLayout->verticalSpacing());
    int used = 0;
    bool all = true;
    for (QLabel* label : texts()) {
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
    if (arrangement.textBeside != m_bTextBeside) {
        m_bTextBeside = arrangement.textBeside;
        placeItems(m_bTextBeside);
    }
    if (m_pUi->m_pPicLabel->size() != arrangement.picture || m_pUi->m_pPicLabel->minimumSize() != arrangement.picture)
        m_pUi->m_pPicLabel->setFixedSize(arrangement.picture);

    // A frame not shown yet has no final size: its texts wait for it.
    const int textRoom = m_bTextBeside ? height() : height() - arrangement.picture.height() - spacing;
    const bool whole = showTextsWithin(sized ? textRoom : QWIDGETSIZE_MAX);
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
