/*
 * Keeps a list of scene buttons, one per scene type, and a picture of the current scene.
 * setScenceData clears the list and adds a button for each item, with type 0 checked at the start.
 * A click sends the button's type out through signalScenceChanged, then marks that button as the
 * only checked one and restyles each button whose state changed. setScenePicture keeps its path,
 * so a resize can scale the same file to the label's new size or show a failure text.
 */
#include "DeviceEditor/ScenceSelector.h"

#include "ShareFunction/ShareFunction.h"
#include "ShareTools/ShareTools.h"
#include "ui_ScenceSelector.h"

#include <QFileInfo>
#include <QPixmap>

namespace {

const char kSource[] = "ui/DeviceEditor/ScenceSelector/ScenceSelector";

} // namespace

ScenceSelector::ScenceQRaidoButton::ScenceQRaidoButton(int type, const QString& name)
    : QPushButton(nullptr)
    , m_nType(type)
{
    Q_ASSERT_X(type >= 0, kSource, "type >= 0");
    setText(name);
    connect(this, &QPushButton::clicked, this, &ScenceQRaidoButton::OnScenceButtonClicked);
}

void ScenceSelector::ScenceQRaidoButton::OnScenceButtonClicked()
{
    emit signalScenceButtonClick(m_nType);
}

ScenceSelector::ScenceSelector(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ScenceSelector>())
{
    ui->setupUi(this);
    ui->m_listWidgetScences->setSpacing(5);
}

ScenceSelector::~ScenceSelector() = default;

void ScenceSelector::clearScenceRadioButtons()
{
    ShareFunction::clearListWidgetData(ui->m_listWidgetScences, m_mapScenceButtons);
}

void ScenceSelector::setScenceData(const QVector<NM_Stovix::SCENCE_ITEM>& scenceData)
{
    // The shared helper empties both the list widget and m_mapScenceButtons, so the type map and
    // the rows restart together.
    clearScenceRadioButtons();
    for (const NM_Stovix::SCENCE_ITEM& item : scenceData) {
        // Duplicate types stop a debug build here; otherwise addScenceItem keeps the first button
        // of a type and skips the rest.
        Q_ASSERT_X(!m_mapScenceButtons.contains(item.Type), kSource, "!m_mapScenceButtons.contains(item.Type)");
        addScenceItem(item);
    }
}

void ScenceSelector::addScenceItem(const NM_Stovix::SCENCE_ITEM& scenceItem)
{
    if (m_mapScenceButtons.contains(scenceItem.Type))
        return;

    QListWidget* list = ui->m_listWidgetScences;
    // An empty row is added first and then taken back as the last row, to carry the button as its
    // item widget.
    list->addItem(QString());
    auto* button = new ScenceQRaidoButton(scenceItem.Type, scenceItem.Name);
    button->setToolTip(scenceItem.Name);
    // Checked before the list takes it: the list styles the button at once,
    // and the style sheets tell the selected scene by its checkable property.
    if (scenceItem.Type == 0) {
        button->setCheckable(true);
        button->setChecked(true);
    }
    QListWidgetItem* row = list->item(list->count() - 1);
    row->setSizeHint(QSize(70, 27));
    list->setItemWidget(row, button);
    m_mapScenceButtons.insert(scenceItem.Type, button);
    connect(button, &ScenceQRaidoButton::signalScenceButtonClick, this, &ScenceSelector::OnScenceSelected);
}

void ScenceSelector::restyle(QPushButton* button)
{
    ShareTools::reloadStyle(button);
    button->update();
}

void ScenceSelector::OnScenceSelected(int sceneType)
{
    // Sent on every click, even on the scene already checked, and before any button changes its
    // state.
    emit signalScenceChanged(sceneType);

    ScenceQRaidoButton* selected = m_mapScenceButtons.value(sceneType);
    if (!selected || selected->isChecked())
        return;
    // Made checkable first, because setChecked does nothing on a button that is not checkable.
    selected->setCheckable(true);
    selected->setChecked(true);
    restyle(selected);

    for (auto it = m_mapScenceButtons.cbegin(); it != m_mapScenceButtons.cend(); ++it) {
        if (it.value() == selected)
            continue;
        // Unchecked while still checkable, then made uncheckable, so the style sheets show it as
        // unselected.
        it.value()->setChecked(false);
        it.value()->setCheckable(false);
        restyle(it.value());
    }
}

void ScenceSelector::setScenePicture(const QString& scenePicture)
{
    m_strScenePicture = scenePicture;
    QLabel* label = ui->m_labelScenceImage;
    label->clear();
    // An empty path or a file that does not exist falls through to the grey failure placeholder.
    if (!scenePicture.isEmpty() && QFileInfo::exists(scenePicture)) {
        // Clears the placeholder style that an earlier failure may have left.
        label->setStyleSheet(QString());
        const QPixmap picture(scenePicture);
        // Stretched to the label's current size without keeping the aspect ratio, which is why
        // resizeEvent draws the picture again.
        label->setPixmap(picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return;
    }
    label->setStyleSheet(
        QStringLiteral("QLabel#m_labelScenceImage{background-color:#f4f5f6;border: 1px solid #dadada;}"));
    label->setText(QStringLiteral("<html><head/><body><p align=\"center\"><span style=\" font-weight:600; "
                                  "color:#cccccc;\">%1</span></p></body></html>")
                       .arg(tr("Get Picture Failure").toHtmlEscaped()));
}

void ScenceSelector::resizeEvent(QResizeEvent* event)
{
    setScenePicture(m_strScenePicture);
    QWidget::resizeEvent(event);
}
