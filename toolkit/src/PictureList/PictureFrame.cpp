#include "PictureList/PictureFrame.h"

#include "ui_PictureFrame.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace kivui {
namespace {

const char kRowText[] = "_lumora_rowText";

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

PictureFrame::PictureFrame(QWidget* parent)
    : PicBaseLabel(parent)
    , m_pUi(std::make_unique<Ui::PictureFrame>())
{
    m_pUi->setupUi(this);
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
    packRows();
    connect(m_pUi->m_pCheckBox, &QCheckBox::stateChanged, this, &PictureFrame::OnCheckBoxStateChanged);
}

PictureFrame::~PictureFrame() = default;

void PictureFrame::PutPicture(unsigned int uLsh, QString strPath)
{
    m_pUi->m_pPicLabel->setFixedSize(110, 95);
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
        row->setMinimumWidth(80);
        row->installEventFilter(m_pRowElider);
        RowElider::setRowText(row, text);
        // The whole text column, as the first row has: its second grid column
        // holds nothing else.
        m_pUi->m_pGridLayout->addWidget(row, i + 1, 1, 1, 2);
    }
    packRows();
    m_pUi->m_pGridLayout->setContentsMargins(0, 0, 0, 0);
}

void PictureFrame::packRows()
{
    // The form's spacer shares the second row's cell and would stretch that
    // row over the free height, and the picture beside the first rows would
    // pull them apart to its height: the spacer goes below the last row and
    // the picture, at the top, spans it too, so the rows follow one another
    // under the title.
    QGridLayout* grid = m_pUi->m_pGridLayout;
    const int below = grid->rowCount();
    grid->removeItem(m_pUi->verticalSpacer);
    grid->addItem(m_pUi->verticalSpacer, below, 1, 1, 2);
    grid->removeWidget(m_pUi->m_pPicLabel);
    grid->addWidget(m_pUi->m_pPicLabel, 0, 0, below + 1, 1, Qt::AlignTop);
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
