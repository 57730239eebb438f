#ifndef KIVUI_CONFIGURABLELAYOUTWIDGET_H
#define KIVUI_CONFIGURABLELAYOUTWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Core/struSplitTypeData.h"
#include "WidgetLayout/RectData.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class QRubberBand;

namespace kivui {

class LayoutElementConfig;
class LayoutElementMgr;

// The name and split type of one user-defined layout.
struct LayoutConfigStruct
{
    QString strName;
    struSplitTypeData::SplitType eType = struSplitTypeData::SplitNone;
};

// The grid in which the user draws a user-defined layout (split types 201 to
// 205): select a rectangle of cells with the mouse, then merge it into one
// cell or split merged cells back. It keeps its own registry of the layouts
// of the user-defined layouts file and writes the drawn grid into that file.
// The cell size is taken from the widget's size when a grid is set up and is
// kept on resize. It shows no messages of its own.
class LUMORA_EXPORT ConfigurableLayoutWidget : public QWidget
{
    Q_OBJECT

public:
    enum OpeartionType { Merge = 0, UndoMerge = 1 };

    explicit ConfigurableLayoutWidget(QWidget* parent = nullptr);
    ~ConfigurableLayoutWidget() override;

    // Takes the file and reads its layouts; false for an empty path (nothing
    // changes) or a file that does not open.
    bool Init(const QString& path);
    // Empties the registry and reads the user-defined layouts of the file.
    bool LoadConfig();
    // Appends the name and type of every held layout, in file order.
    void GetCustomLayoutConfigs(QVector<LayoutConfigStruct>& configs);
    // Reads the file again and shows the layout of `type`, which becomes current.
    void LoadLayoutElementConfig(struSplitTypeData::SplitType type);
    // A fresh grid of unit cells; nothing when either count is below 1.
    void SetRowColParam(int rows, int columns);
    // A fresh grid and a new empty layout of the first free user-defined type,
    // made current (not yet in the file); 0 when all five are taken.
    struSplitTypeData::SplitType AddLayoutElementConfig(int rows, int columns);
    struSplitTypeData::SplitType GetNewCustomLayoutType();
    // Saves the grid under the current layout's type; false without one.
    bool Save(const QString& name);
    // Writes the grid into the file under the name and type; a missing file
    // (a fresh installation) is made. On success the grid counts as
    // unchanged; false when the file could not be read or written whole
    // (then nothing changed).
    bool SaveConfig(const QString& name, struSplitTypeData::SplitType type);
    // Removes the first entry of `type` from the file and, on success, its
    // layout from the registry. False when nothing was removed.
    bool RemoveLayoutElementConfig(struSplitTypeData::SplitType type);
    void ExecOpeartion(ConfigurableLayoutWidget::OpeartionType operation);
    // Whether the cells differ from those last loaded, saved or set up.
    bool IsChanged();
    // The rectangle of the first merged cell holding the point, or a null one.
    QRect ConfigedRectContainPoint(const QPoint& point);

    // For views and tests: the cells, the selection and the grid.
    QVector<RectData> Cells() const { return m_vecRects; }
    QRect Selection() const { return m_rectSelection; }
    int RowCount() const { return m_iRows; }
    int ColumnCount() const { return m_iColumns; }

signals:
    void SignalRowColChanged(int iRow, int iCol);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RectData OrgRectContainPoint(const QPoint& point);
    void ProcessDrawLogic();
    void setGrid(int rows, int columns);
    QSize cellSize() const { return QSize(m_iCellWidth, m_iCellHeight); }

    OpeartionType m_eOperation = Merge;
    int m_iRows = 0;
    int m_iColumns = 0;
    int m_iCellWidth = 0;
    int m_iCellHeight = 0;
    QVector<RectData> m_vecRects;
    QVector<RectData> m_vecSavedRects;
    QPoint m_ptPress;
    QPoint m_ptCurrent;
    bool m_bPressed = false;
    QRect m_rectSelection;
    QRubberBand* m_pRubberBand;
    const std::unique_ptr<LayoutElementMgr> m_pLayoutElementMgr;
    LayoutElementConfig* m_pCurConfig = nullptr;
    QString m_strFilePath;
};

} // namespace kivui

#endif // KIVUI_CONFIGURABLELAYOUTWIDGET_H
