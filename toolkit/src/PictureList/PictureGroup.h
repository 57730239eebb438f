#ifndef KIVUI_PICTUREGROUP_H
#define KIVUI_PICTUREGROUP_H

#include "Core/LumoraGlobal.h"
#include "PictureList/tagGroupPicInfo.h"
#include "PictureList/tagTitleBtnInfo.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

namespace kivui {

class PageInfo;
class PicBaseLabel;
class PicLabelList;
class TitleBar;

// Pictures in named groups, one under the other, each under a TitleBar, paged
// as a whole with a PageInfo below: a group that does not fit goes on over
// the following pages. Each group part on the shown page is one PicLabelList.
// Groups can be folded to their title bar, one group can be shown alone, and
// title bars get buttons by role.
//
// Its least size holds a title bar and one row of one picture above the
// pager; it asks for a title bar and two rows of four pictures.
//
// Each change of the groups and each resize pages again and rebuilds the
// shown page once. Title bars and lists of a replaced page are hidden and
// deleted once control is back in the event loop, so a bar or a cell may
// replace the page from its own signal.
class LUMORA_EXPORT PictureGroup : public QFrame
{
    Q_OBJECT

public:
    explicit PictureGroup(QWidget* parent = nullptr);
    ~PictureGroup() override;

    // Title height, picture width and height (cells are 2 pixels larger) and
    // picture indent; call before adding groups.
    void Init(unsigned int titleHeight, unsigned int picWidth, unsigned int picHeight, unsigned int picIndent);
    // Returns the new group's lsh: the last group's + 1, 1 for the first.
    unsigned int AddPicGroup(const QString& title, const QList<QString>& paths);
    void AddPicList(unsigned int groupLsh, const QList<QString>& paths);
    bool ModifyPicGroup(unsigned int groupLsh, const QString& title, const QList<QString>& paths);
    // Also forgets the group's fold state, disabled roles and filter.
    bool DelPicGroup(unsigned int groupLsh);
    // The buttons every title bar built from now on gets; null does nothing.
    void AddButtoninTitle(QList<tagTitleBtnInfo>* buttons);
    // groupLsh 0: the button of `role` for every group; else for that group
    // (disabling twice needs enabling twice). Bars change when built again.
    void UpdateTitleBtn(int role, bool enabled, unsigned int groupLsh);
    // Shows only that group; 0 shows all. False for an unknown group.
    bool ShowCurGroup(unsigned int groupLsh);
    void ExpandAllPicList();
    void FoldAllPicList();

    // Pages the groups into the group box; false when it cannot hold one cell.
    bool PagingByGroup();
    bool ShowGroupPage(unsigned int page);
    void UpdateCurrentPage();
    void ClearAll();
    void SetTitle(int x, int y, const QString& title, unsigned int groupLsh);
    void PutGroupPicture(tagGroupPicInfo* record);

    unsigned int GetPageNO() const;
    unsigned int GetTotalPage() const { return m_uTotalPage; }
    int GetPageCtrlHeiht() const;
    QList<tagGroupPicInfo> GetGroupPicInfos() const { return m_listGroupPicInfo; }
    // Appends the selected cells of every shown list (ascending group lsh).
    bool GetSelectedPics(QList<PicBaseLabel*>* out) const;
    // Per shown group, the 1-based positions in the group's paths of its selected cells.
    bool GetSelectedPics(QMap<unsigned int, QList<unsigned int>>* out) const;
    bool GetPicListbyLsh(unsigned int groupLsh, PicLabelList** out) const;
    // The title bars of the shown page, top to bottom.
    QList<TitleBar*> GetTitleBars() const { return m_listTitleBar; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void SignalPicClicked();
    void SignalPicDbClicked(uint uPicLsh);
    void SignalTitleBtnClicked(int iRole, uint uLsh);
    // Declared for clients; the group never emits it.
    void SignalTitleBarDbClicked(uint uGroupLsh);
    void SignalEnterTitleBar();
    void SignalLeaveTitleBar();
    void SignalShowTitleExInfo(uint uLsh, QPoint ptTitlePos, bool bShow);

public slots:
    void OnShowPage(uint uiPageNO);
    void OnMoveToNext();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnLabelClicked();
    void OnTitleBarDbClicked(uint uGroupLsh);
    void OnExpandBtnClicked();
    void OnShowTitleExInfo();
    void OnHideTitleExInfo();

private:
    // The size that shows a title bar and `rows` rows of `columns` pictures
    // above the pager.
    QSize sizeFor(int columns, int rows) const;
    int groupIndex(unsigned int groupLsh) const;
    bool isFolded(unsigned int groupLsh) const;
    QString groupTitle(unsigned int groupLsh) const;
    void reportUnknownGroup(unsigned int groupLsh) const;

    QMap<unsigned int, PicLabelList*> m_mapPicList;
    QMap<unsigned int, QList<QString>> m_mapGroupPics;
    QMap<unsigned int, QList<int>> m_mapDisabledBtn;
    QList<TitleBar*> m_listTitleBar;
    QList<tagTitleBtnInfo> m_listTitleBtnInfo;
    QList<tagGroupPicInfo> m_listGroupPicInfo;
    QList<unsigned int> m_listGroupLsh;
    QList<QString> m_listGroupTitle;
    QList<unsigned int> m_listFoldGroup;
    QFrame* m_pGroupBox;
    PageInfo* m_pPageInfo;
    unsigned int m_uTotalPage = 0;
    int m_iAreaWidth = 0;
    int m_iAreaHeight = 0;
    int m_iCellWidth = 0;
    int m_iCellHeight = 0;
    int m_iTitleHeight = 0;
    int m_iPicIndent = 8;
    // The page on display: every paging and every page change builds it.
    unsigned int m_uCurPage = 1;
    unsigned int m_uCurGroup = 0;
    // While the pager is told about new records: its report of the page is
    // not acted on, the page is built once when it is done.
    bool m_bRepaging = false;
};

} // namespace kivui

#endif // KIVUI_PICTUREGROUP_H
