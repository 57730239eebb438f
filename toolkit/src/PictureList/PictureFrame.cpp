#include "PictureList/PictureFrame.h"

#include "ui_PictureFrame.h"

#include <QLabel>

namespace kivui {

PictureFrame::PictureFrame(QWidget* parent)
    : PicBaseLabel(parent)
    , m_pUi(std::make_unique<Ui::PictureFrame>())
{
    m_pUi->setupUi(this);
    m_pUi->m_pLabelFirstRow->hide();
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
            m_pUi->m_pLabelFirstRow->setText(text);
            m_pUi->m_pLabelFirstRow->setToolTip(text);
            m_pUi->m_pLabelFirstRow->show();
            continue;
        }
        auto* row = new QLabel(text, this);
        row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->setMinimumWidth(80);
        m_pUi->m_pGridLayout->addWidget(row, i + 1, 1);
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
