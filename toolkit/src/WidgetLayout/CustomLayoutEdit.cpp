/*
 * A dialog that lists the user-defined layouts of one file and edits the one selected. The layout
 * name is in a line edit, the grid size comes from a combo box of square presets, and the cells
 * are drawn in a ConfigurableLayoutWidget. That widget holds the registry and does the file
 * writes; every list entry stores its split type so the entry can be loaded again. Selecting a row
 * loads its layout and takes its name as the reference for change detection. Switching rows,
 * adding a layout and closing the dialog all ask first whether to save unsaved edits.
 * SignalConfigChanged reports each save, add and remove.
 */
#include "WidgetLayout/CustomLayoutEdit.h"

#include "Core/LumoraLogging_p.h"
#include "Core/ToolkitGlobals.h"
#include "Dialogs/WarningDlg.h"
#include "Notice/InformationDlg.h"
#include "ToolTip/ToolTip.h"
#include "Validator/RegExpValidator.h"
#include "WidgetLayout/ConfigurableLayoutWidget.h"
#include "WidgetLayout/LayoutNameEdit.h"
#include "ui_CustomLayoutEdit.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace kivui {
namespace {

// The validator counts the name's length in bytes, not characters.
constexpr int kMaxNameBytes = 16;
// One entry per user-defined split type; Add is disabled once the list holds this many.
constexpr int kMaxLayouts = 5;
const QSize kEntrySize(180, 60);

struct Preset
{
    const char* text;
    SplitTypeData::SplitType type;
    int cells;
};

// Each preset is square: `cells` is both the row and the column count, and the combo item keeps
// `type` as its data.
const Preset kPresets[] = {
    { "3 x 3", SplitTypeData::Split4, 3 },
    { "4 x 4", SplitTypeData::Split8, 4 },
    { "5 x 5", SplitTypeData::Split15, 5 },
    { "6 x 6", SplitTypeData::Split18, 6 },
};

const char kListIcon[] = ":/Tavrin/CutWnd/Images/Public/Component/CutWnd/UserDefinedList.png";

} // namespace

CustomLayoutEdit::CustomLayoutEdit(QWidget* parent)
    : BaseDialog(parent)
    , ui(new Ui::CustomLayoutEdit)
    , m_strFilePath(GetTargetPathFile(QStringLiteral("WidgetLayout/CustomWidgetLayout.xml")))
{
    // The signal's parameter types under the names clients connect with.
    qRegisterMetaType<CustomLayoutEdit::ConfigChangedType>("CustomLayoutEdit::ConfigChangedType");
    qRegisterMetaType<SplitTypeData::SplitType>("SplitTypeData::SplitType");

    ui->setupUi(getSetupUiWidget());
    setTitle(tr("Edit Custom Layout"));
    // The form has margins of its own: with the frame's too, the 676-pixel
    // grid editor beside the list would not fit in 900 pixels.
    setCenterMargin(0);
    SetFixedSize(900, 620);
    setCloseButtonVisible(true);
    setConfirmButtonText(tr("Save"));
    setCancelButtonVisible(false);

    ui->m_pLabelLayoutName->setText(tr("LayoutName") + QLatin1Char(':'));
    ui->m_pEdtLayoutName->setValidator(new RegExpValidator(kMaxNameBytes, this));

    const auto presetChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // Clearing and refilling the combo emits currentIndexChanged, so every receiver is cut first
    // and the slot is connected only after the list is filled.
    disconnect(ui->m_pCboRowColType, presetChanged, nullptr, nullptr);
    ui->m_pCboRowColType->clear();
    for (const Preset& preset : kPresets)
        ui->m_pCboRowColType->addItem(QIcon(), QLatin1String(preset.text), uint(preset.type));
    connect(ui->m_pCboRowColType, presetChanged, this, &CustomLayoutEdit::OnCboRowColTypeChanged);

    // The editor is set up before the list, because the list is built from the editor's registry.
    InitConfiguarbleLayoutWidget();
    InitLayoutListWidget();

    connect(ui->m_pBtnAdd, &QPushButton::clicked, this, &CustomLayoutEdit::OnAddBtnClicked);
    connect(ui->m_pBtnRemove, &QPushButton::clicked, this, &CustomLayoutEdit::OnRemoveBtnClicked);
    connect(ui->m_pBtnMerge, &QPushButton::clicked, this, &CustomLayoutEdit::OnMergeBtnClicked);
    connect(ui->m_pBtnUndoMerge, &QPushButton::clicked, this, &CustomLayoutEdit::OnUndoMergeBtnClicked);

    // Save keeps the dialog open.
    setConfirmButtonBehavior(false);
    connect(this, &BaseDialog::signalConfirmButtonClicked, this, &CustomLayoutEdit::OnConfirmBtnClicked);
    ui->m_pLayoutListWidget->viewport()->installEventFilter(this);
}

CustomLayoutEdit::~CustomLayoutEdit() = default;

void CustomLayoutEdit::SplitTypeToRowColNum(int& row, int& col, SplitTypeData::SplitType type)
{
    // A type that is no preset leaves 0 x 0, which SetRowColParam ignores, so the grid stays.
    row = 0;
    col = 0;
    for (const Preset& preset : kPresets) {
        if (preset.type == type) {
            row = preset.cells;
            col = preset.cells;
        }
    }
}

SplitTypeData::SplitType CustomLayoutEdit::RowColNumToSplitType(int row, int col)
{
    for (const Preset& preset : kPresets) {
        if (preset.cells == row && preset.cells == col)
            return preset.type;
    }
    // A grid that no preset matches, such as 4 x 5, gives SplitNone; findData then returns -1 and
    // the combo shows no entry.
    return SplitTypeData::SplitNone;
}

void CustomLayoutEdit::InitConfiguarbleLayoutWidget()
{
    ConfigurableLayoutWidget* editor = ui->m_pConfiguarbleLayoutWidget;
    connect(editor, &ConfigurableLayoutWidget::SignalRowColChanged, this,
        &CustomLayoutEdit::OnConfiguarbleLayoutWidgetRowColChanged);
    // The size is fixed before any grid is set up, because the cell size is taken from the
    // widget's size at that moment.
    editor->setFixedSize(676, 450);
    editor->Init(m_strFilePath);
    QVector<LayoutConfigStruct> configs;
    editor->GetCustomLayoutConfigs(configs);
    // With no layouts in the file, a 3 x 3 grid is shown.
    if (!configs.isEmpty())
        editor->LoadLayoutElementConfig(configs.first().eType);
    else
        editor->SetRowColParam(3, 3);
}

QListWidgetItem* CustomLayoutEdit::makeEntry(const QString& name, SplitTypeData::SplitType type, int alignment) const
{
    auto* item = new QListWidgetItem(QIcon(QLatin1String(kListIcon)), name);
    item->setToolTip(name);
    item->setTextAlignment(alignment);
    item->setSizeHint(kEntrySize);
    // The split type is kept in Qt::UserRole and read back when a row is clicked or removed.
    item->setData(Qt::UserRole, uint(type));
    return item;
}

void CustomLayoutEdit::InitLayoutListWidget()
{
    QListWidget* list = ui->m_pLayoutListWidget;
    // The row-change connection is cut while the list is rebuilt and connected again at the end.
    // The first row is loaded by the explicit call below, so it is loaded only once.
    disconnect(list, &QListWidget::currentRowChanged, nullptr, nullptr);
    // The flow is set first: icon mode keeps a flow set explicitly.
    list->setFlow(QListView::TopToBottom);
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setTextElideMode(Qt::ElideRight);
    list->setSpacing(2);
    list->clear();
    QVector<LayoutConfigStruct> configs;
    ui->m_pConfiguarbleLayoutWidget->GetCustomLayoutConfigs(configs);
    for (const LayoutConfigStruct& config : qAsConst(configs))
        list->addItem(makeEntry(config.strName, config.eType, Qt::AlignHCenter | Qt::AlignBottom));
    if (list->count() > 0) {
        list->setCurrentRow(0);
        OnClickCustomLayout(0);
    }
    // This runs even for an empty list, so editing and Save are disabled when there are no
    // layouts.
    UpdateUIWhenLayoutListWidgetRowChanged();
    connect(list, &QListWidget::currentRowChanged, this, &CustomLayoutEdit::OnClickCustomLayout);
}

// Failures are shown through the notice at the bottom right of the screen.
void CustomLayoutEdit::showFailure(const QString& text)
{
    // The notice may still show an earlier "Saved.": the failure must be
    // the page on display, not one behind it.
    InformationDlg::ShowInformationAtScreenRightBottom(text, this, false, false, true);
}

QString CustomLayoutEdit::trimmedName() const
{
    return ui->m_pEdtLayoutName->text().trimmed();
}

void CustomLayoutEdit::showNameTip(const QString& text)
{
    ToolTip::ShowTextBelow(ui->m_pEdtLayoutName, text, ui->m_pEdtLayoutName);
}

bool CustomLayoutEdit::CheckInputValid()
{
    // The trimmed name is used everywhere: in this check, in saving and in change detection.
    const QString name = trimmedName();
    if (name.isEmpty()) {
        ui->m_pEdtLayoutName->setFocus(Qt::OtherFocusReason);
        showNameTip(tr("Name cannot be empty."));
        return false;
    }
    QVector<LayoutConfigStruct> configs;
    ui->m_pConfiguarbleLayoutWidget->GetCustomLayoutConfigs(configs);
    for (const LayoutConfigStruct& config : qAsConst(configs)) {
        // The layout being edited is skipped, so saving under its own name passes. Names are
        // compared exactly, including case.
        if (config.eType != m_eSplitType && config.strName == name) {
            ui->m_pEdtLayoutName->setFocus(Qt::OtherFocusReason);
            showNameTip(tr("Layout name is exist."));
            return false;
        }
    }
    return true;
}

bool CustomLayoutEdit::IsChanged()
{
    // m_strName is the name as loaded or last saved from the Save button.
    if (trimmedName() != m_strName)
        return true;
    return ui->m_pConfiguarbleLayoutWidget->IsChanged();
}

bool CustomLayoutEdit::saveCurrent(bool keepAsReference, bool notice)
{
    const QString name = trimmedName();
    // Saves under the editor's current layout, which selecting a row or adding a layout sets.
    if (!ui->m_pConfiguarbleLayoutWidget->Save(name)) {
        qCWarning(lcLayouts).noquote() << "Custom layout" << int(m_eSplitType) << "could not be saved to"
                                       << m_strFilePath;
        showFailure(tr("The layout could not be saved."));
        return false;
    }
    if (QListWidgetItem* item = ui->m_pLayoutListWidget->currentItem()) {
        item->setText(name);
        item->setToolTip(name);
    }
    // Only the Save button makes the new name the reference. After a save from a prompt, the row
    // switch or close that follows sets or drops the reference anyway.
    if (keepAsReference)
        m_strName = name;
    emit SignalConfigChanged(ConfigSaved, m_eSplitType);
    if (notice)
        InformationDlg::ShowInformationAtScreenRightBottom(tr("Saved."), this);
    return true;
}

CustomLayoutEdit::Answer CustomLayoutEdit::askToSave(bool notice)
{
    const int answer = WarningDlg::CheckMessageInfo(
        tr("Information"), tr("Do you want to save the modified layout settings?"), this);
    // Any answer but 1 gives Dropped: nothing is saved and the caller goes on.
    if (answer != 1)
        return Answer::Dropped;
    // An invalid name or a failed write gives Refused, so the caller stays where it is.
    if (!CheckInputValid() || !saveCurrent(false, notice))
        return Answer::Refused;
    return Answer::Saved;
}

void CustomLayoutEdit::OnClickCustomLayout(int iIndex)
{
    QListWidgetItem* item = ui->m_pLayoutListWidget->item(iIndex);
    if (!item)
        return;
    const auto type = SplitTypeData::SplitType(item->data(Qt::UserRole).toUInt());
    // Loading a layout sets the editor's grid; a change in size comes back through
    // OnConfiguarbleLayoutWidgetRowColChanged and moves the combo.
    ui->m_pConfiguarbleLayoutWidget->LoadLayoutElementConfig(type);
    m_eSplitType = type;
    m_strName = item->text();
    ui->m_pEdtLayoutName->setText(m_strName);
}

void CustomLayoutEdit::OnConfiguarbleLayoutWidgetRowColChanged(int iRowSpan, int iColSpan)
{
    const SplitTypeData::SplitType type = RowColNumToSplitType(iRowSpan, iColSpan);
    const int index
        = ui->m_pCboRowColType->findData(uint(type), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The combo box change this causes must not rebuild the grid.
    if (index != ui->m_pCboRowColType->currentIndex())
        m_bCboChangeApplies = false;
    ui->m_pCboRowColType->setCurrentIndex(index);
}

void CustomLayoutEdit::OnCboRowColTypeChanged(int iIndex)
{
    // The flag lets through one index change that comes from the grid, then is reset.
    if (!m_bCboChangeApplies) {
        m_bCboChangeApplies = true;
        return;
    }
    int rows = 0;
    int columns = 0;
    // "4 x 4" gives 4 rows and 4 columns. The grid's change signal then finds that same index
    // already current, so nothing more happens.
    SplitTypeToRowColNum(rows, columns, SplitTypeData::SplitType(ui->m_pCboRowColType->itemData(iIndex).toUInt()));
    ui->m_pConfiguarbleLayoutWidget->SetRowColParam(rows, columns);
}

void CustomLayoutEdit::OnConfirmBtnClicked()
{
    if (!CheckInputValid())
        return;
    saveCurrent(true, true);
}

void CustomLayoutEdit::OnAddBtnClicked()
{
    // Dropped goes on without saving; only Refused stops the add.
    if (IsChanged() && askToSave(true) == Answer::Refused)
        return;
    ConfigurableLayoutWidget* editor = ui->m_pConfiguarbleLayoutWidget;
    QVector<LayoutConfigStruct> configs;
    editor->GetCustomLayoutConfigs(configs);
    QStringList names;
    for (const LayoutConfigStruct& config : qAsConst(configs))
        names << config.strName;
    // The existing names are passed in so the new one can be checked against them.
    LayoutNameEdit nameEdit(names, LayoutNameEdit::EditAdd, this);
    if (nameEdit.exec() != QDialog::Accepted)
        return;

    // The new layout starts as a 3 x 3 grid. It is current in the editor but not yet in the file.
    const SplitTypeData::SplitType type = editor->AddLayoutElementConfig(3, 3);
    if (type == SplitTypeData::SplitNone) {
        // Every user-defined type is taken: adding would overwrite one.
        qCWarning(lcLayouts, "No free user-defined layout type; nothing added");
        return;
    }
    const QString name = nameEdit.m_strName;
    if (!editor->Save(name)) {
        qCWarning(lcLayouts).noquote() << "Custom layout" << int(type) << "could not be added to" << m_strFilePath;
        showFailure(tr("The layout could not be saved."));
        // The new layout exists only in the editor: read the file again.
        editor->LoadConfig();
        OnClickCustomLayout(ui->m_pLayoutListWidget->currentRow());
        if (ui->m_pLayoutListWidget->count() == 0)
            editor->SetRowColParam(3, 3);
        return;
    }
    ui->m_pLayoutListWidget->addItem(makeEntry(name, type, Qt::AlignCenter));
    // The row change reaches OnClickCustomLayout, which loads the new layout from the file and
    // sets the name, the type and the reference.
    ui->m_pLayoutListWidget->setCurrentRow(ui->m_pLayoutListWidget->count() - 1);
    // With the fifth layout in the list, Add turns off.
    UpdateUIWhenLayoutListWidgetRowChanged();
    emit SignalConfigChanged(ConfigAdded, type);
}

void CustomLayoutEdit::OnRemoveBtnClicked()
{
    QListWidget* list = ui->m_pLayoutListWidget;
    QListWidgetItem* item = list->currentItem();
    const int row = list->currentRow();
    if (!item || row < 0)
        return;
    if (WarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure to delete the selected custom layout?"), this)
        != 1)
        return;
    const auto type = SplitTypeData::SplitType(item->data(Qt::UserRole).toUInt());
    // The file is changed first, so the list loses the entry only once it is really removed.
    if (!ui->m_pConfiguarbleLayoutWidget->RemoveLayoutElementConfig(type)) {
        qCWarning(lcLayouts).noquote() << "Custom layout" << int(type) << "could not be removed from" << m_strFilePath;
        showFailure(tr("The layout could not be removed."));
        return;
    }
    delete list->takeItem(row);
    if (list->count() > 0)
        list->setCurrentRow(qMax(row - 1, 0));
    UpdateUIWhenLayoutListWidgetRowChanged();
    emit SignalConfigChanged(ConfigRemoved, type);
}

void CustomLayoutEdit::OnMergeBtnClicked()
{
    ui->m_pConfiguarbleLayoutWidget->ExecOpeartion(ConfigurableLayoutWidget::Merge);
}

void CustomLayoutEdit::OnUndoMergeBtnClicked()
{
    ui->m_pConfiguarbleLayoutWidget->ExecOpeartion(ConfigurableLayoutWidget::UndoMerge);
}

void CustomLayoutEdit::EnableConfigLayout(bool enable)
{
    ui->m_pEdtLayoutName->setEnabled(enable);
    ui->m_pCboRowColType->setEnabled(enable);
    ui->m_pBtnMerge->setEnabled(enable);
    ui->m_pBtnUndoMerge->setEnabled(enable);
    ui->m_pConfiguarbleLayoutWidget->setEnabled(enable);
}

void CustomLayoutEdit::UpdateUIWhenLayoutListWidgetRowChanged()
{
    const int count = ui->m_pLayoutListWidget->count();
    if (count > 0) {
        setConfirmButtonEnable(true);
        EnableConfigLayout(true);
        // Add stays enabled only while there is room for another user-defined type.
        ui->m_pBtnAdd->setEnabled(count < kMaxLayouts);
        ui->m_pBtnRemove->setEnabled(true);
        return;
    }
    setConfirmButtonEnable(false);
    EnableConfigLayout(false);
    ui->m_pBtnRemove->setEnabled(false);
    ui->m_pEdtLayoutName->clear();
    // The name edit and the reference are both empty now, so the name alone does not count as a
    // change.
    m_strName = QString();
}

bool CustomLayoutEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->m_pLayoutListWidget->viewport())
        return BaseDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        QListWidget* list = ui->m_pLayoutListWidget;
        QListWidgetItem* item = list->itemAt(static_cast<QMouseEvent*>(event)->pos());
        // A press on empty space is swallowed, so the current row is never cleared.
        if (!item)
            return true;
        // On a press on another row with unsaved edits, Refused swallows the press and the row
        // stays. Otherwise the press goes on, the row changes and the new layout is loaded, which
        // drops edits that were not saved.
        if (list->row(item) != list->currentRow() && IsChanged())
            return askToSave(true) == Answer::Refused;
        return false;
    }
    case QEvent::MouseButtonDblClick:
    // Double-clicks and moves are swallowed, so dragging over the list cannot change the row
    // without the save prompt.
    case QEvent::MouseMove:
        return true;
    default:
        return BaseDialog::eventFilter(watched, event);
    }
}

void CustomLayoutEdit::closeEvent(QCloseEvent* event)
{
    // The close is refused only when saving was chosen and failed.
    if (IsChanged() && askToSave(false) == Answer::Refused) {
        event->ignore();
        return;
    }
    BaseDialog::closeEvent(event);
}

} // namespace kivui
