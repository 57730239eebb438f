#include "PictureList/PictureFrame.h"

#include "ui_PictureFrame.h"

#include <QEvent>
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
    m_pUi->m_pTitleLabel->setText(strTitle);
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
    m_pUi->m_pGridLayout->setContentsMargins(0, 0, 0, 0);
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
